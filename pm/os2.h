// The window, graphics and base services the game is written against.
// Everything here is implemented in the layer's four rooms on Qt and SDL:
// the window manager (pm/win), dialogs and controls (pm/dlg), graphics
// (pm/gpi) and devices (pm/dev). No Qt or SDL type appears in this header,
// so the game code never sees the toolkit.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- types ---

typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint8_t UCHAR;
typedef char CHAR;
typedef ULONG BOOL;
typedef ULONG APIRET;
typedef char* PSZ;
typedef const char* PCSZ;
typedef void VOID;
typedef void* PVOID;
typedef ULONG* PULONG;

#define TRUE 1
#define FALSE 0
#define EXPENTRY

typedef ULONG LHANDLE;
typedef LHANDLE HAB;   // anchor block of the thread
typedef LHANDLE HMQ;   // message queue of the thread
typedef LHANDLE HWND;  // index into the layer's window table, with a generation
typedef LHANDLE HPS;   // index into the layer's presentation spaces
typedef LHANDLE HMODULE;
typedef LHANDLE HFILE;
typedef LHANDLE HENUM;
typedef LHANDLE HACCEL;
typedef LHANDLE HPOINTER;

typedef void* MPARAM;
typedef void* MRESULT;

typedef MRESULT(EXPENTRY* PFNWP)(HWND, ULONG, MPARAM, MPARAM);

struct POINTL {
    LONG x;
    LONG y;
};
typedef POINTL* PPOINTL;

struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
typedef RECTL* PRECTL;

struct SIZEL {
    LONG cx;
    LONG cy;
};
typedef SIZEL* PSIZEL;

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};
typedef QMSG* PQMSG;

struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
typedef SWP* PSWP;

struct MENUITEM {
    SHORT iPosition;
    USHORT afStyle;
    USHORT afAttribute;
    USHORT id;
    HWND hwndSubMenu;
    ULONG hItem;
};
typedef MENUITEM* PMENUITEM;

// ------------------------------------------------------ parameter helpers ---

#define MPVOID ((MPARAM)0)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(h) ((MPARAM)(uintptr_t)(ULONG)(h))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) \
    ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MPFROMSH2CH(s, c1, c2) \
    ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s)) | ((ULONG)(UCHAR)(c1) << 16) | ((ULONG)(UCHAR)(c2) << 24)))

#define PVOIDFROMMP(mp) ((PVOID)(mp))
#define HWNDFROMMP(mp) ((HWND)(ULONG)(uintptr_t)(mp))
#define LONGFROMMP(mp) ((LONG)(ULONG)(uintptr_t)(mp))
#define ULONGFROMMP(mp) ((ULONG)(uintptr_t)(mp))
#define SHORT1FROMMP(mp) ((USHORT)(ULONG)(uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)(((ULONG)(uintptr_t)(mp)) >> 16))
#define CHAR1FROMMP(mp) ((UCHAR)(ULONG)(uintptr_t)(mp))
#define CHAR2FROMMP(mp) ((UCHAR)(((ULONG)(uintptr_t)(mp)) >> 8))
#define CHAR3FROMMP(mp) ((UCHAR)(((ULONG)(uintptr_t)(mp)) >> 16))
#define CHAR4FROMMP(mp) ((UCHAR)(((ULONG)(uintptr_t)(mp)) >> 24))

#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROMP(p) ((MRESULT)(p))
#define LONGFROMMR(mr) ((LONG)(ULONG)(uintptr_t)(mr))
#define SHORT1FROMMR(mr) ((USHORT)(ULONG)(uintptr_t)(mr))
#define SHORT2FROMMR(mr) ((USHORT)(((ULONG)(uintptr_t)(mr)) >> 16))

#define MAKEULONG(l, h) ((ULONG)(((USHORT)(l)) | ((ULONG)((USHORT)(h))) << 16))
#define SHORT1FROMLONG(l) ((USHORT)(ULONG)(l))
#define SHORT2FROMLONG(l) ((USHORT)(((ULONG)(l)) >> 16))

// ------------------------------------------------------- special windows ---

#define NULLHANDLE ((LHANDLE)0)
#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

// -------------------------------------------------------------- messages ---
// Those whose numbers the game relies on keep their values.

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_ENABLE 0x0004
#define WM_SHOW 0x0005
#define WM_MOVE 0x0006
#define WM_SIZE 0x0007
#define WM_ACTIVATE 0x000D
#define WM_SETFOCUS 0x000F
#define WM_COMMAND 0x0020
#define WM_SYSCOMMAND 0x0021
#define WM_HELP 0x0022
#define WM_PAINT 0x0023
#define WM_TIMER 0x0024
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002A
#define WM_CONTROL 0x0030

// The frame's menus tell its client when they open and close: WM_INITMENU
// (first parameter the id of the menu bar item whose menu opens, second its
// menu window) is sent when a menu opens while none of the frame's was open;
// WM_MENUEND (the same parameters for the menu that closed last) once the last
// one has closed, before the command of a chosen item is posted. Moving from
// one menu of the bar to the next is no end. A menu is opened from the
// keyboard by Alt and its mnemonic letter, also when the client passes that
// WM_CHAR on to WinDefWindowProc.
#define WM_INITMENU 0x0031
#define WM_MENUEND 0x0035

#define WM_INITDLG 0x003B
#define WM_UPDATEFRAME 0x0042
#define WM_MOUSEMOVE 0x0070
#define WM_BUTTON1DOWN 0x0071
#define WM_BUTTON1UP 0x0072
#define WM_BUTTON1DBLCLK 0x0073
#define WM_BUTTON2DOWN 0x0074
#define WM_BUTTON2UP 0x0075
#define WM_BUTTON2DBLCLK 0x0076
#define WM_BUTTON3DOWN 0x0077
#define WM_BUTTON3UP 0x0078
#define WM_BUTTON3DBLCLK 0x0079
#define WM_CHAR 0x007A
#define WM_USER 0x1000

// Menu messages.
#define MM_INSERTITEM 0x0180
#define MM_DELETEITEM 0x0181
#define MM_QUERYITEM 0x0182
#define MM_SETITEM 0x0183
#define MM_QUERYITEMCOUNT 0x0184
#define MM_QUERYITEMTEXT 0x018B
#define MM_SETITEMTEXT 0x018E
#define MM_QUERYITEMATTR 0x0191
#define MM_SETITEMATTR 0x0192
#define MM_ISITEMVALID 0x0193

// Menu item styles and attributes.
#define MIS_TEXT 0x0001
#define MIS_SEPARATOR 0x0004
#define MIS_SUBMENU 0x0010
#define MIA_NODISMISS 0x0020
#define MIA_FRAMED 0x1000
#define MIA_CHECKED 0x2000
#define MIA_DISABLED 0x4000
#define MIA_HILITED 0x8000
#define MIT_END ((SHORT)(-1))
#define MIT_ERROR ((SHORT)(-1))

// WM_COMMAND sources (second parameter, low word).
#define CMDSRC_PUSHBUTTON 1
#define CMDSRC_MENU 2
#define CMDSRC_ACCELERATOR 3
#define CMDSRC_OTHER 0

// WM_CHAR flags (first parameter, low word).
#define KC_NONE 0x0000
#define KC_CHAR 0x0001
#define KC_VIRTUALKEY 0x0002
#define KC_SCANCODE 0x0004
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040
#define KC_PREVDOWN 0x0080
#define KC_LONEKEY 0x0100
#define KC_DEADKEY 0x0200
#define KC_COMPOSITE 0x0400
#define KC_INVALIDCOMP 0x0800

// Virtual keys.
#define VK_BUTTON1 0x01
#define VK_BUTTON2 0x02
#define VK_BUTTON3 0x03
#define VK_BREAK 0x04
#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_BACKTAB 0x07
#define VK_NEWLINE 0x08
#define VK_SHIFT 0x09
#define VK_CTRL 0x0A
#define VK_ALT 0x0B
#define VK_ALTGRAF 0x0C
#define VK_PAUSE 0x0D
#define VK_CAPSLOCK 0x0E
#define VK_ESC 0x0F
#define VK_SPACE 0x10
#define VK_PAGEUP 0x11
#define VK_PAGEDOWN 0x12
#define VK_END 0x13
#define VK_HOME 0x14
#define VK_LEFT 0x15
#define VK_UP 0x16
#define VK_RIGHT 0x17
#define VK_DOWN 0x18
#define VK_PRINTSCRN 0x19
#define VK_INSERT 0x1A
#define VK_DELETE 0x1B
#define VK_SCRLLOCK 0x1C
#define VK_NUMLOCK 0x1D
#define VK_ENTER 0x1E
#define VK_SYSRQ 0x1F
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F3 0x22
#define VK_F4 0x23
#define VK_F5 0x24
#define VK_F6 0x25
#define VK_F7 0x26
#define VK_F8 0x27
#define VK_F9 0x28
#define VK_F10 0x29
#define VK_F11 0x2A
#define VK_F12 0x2B
#define VK_F13 0x2C
#define VK_F14 0x2D
#define VK_F15 0x2E
#define VK_F16 0x2F
#define VK_F17 0x30
#define VK_F18 0x31

// Accelerator options.
#define AF_CHAR 0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SCANCODE 0x0004
#define AF_SHIFT 0x0008
#define AF_CONTROL 0x0010
#define AF_ALT 0x0020

// -------------------------------------------------------- window styles ---

#define CS_MOVENOTIFY 0x00000001
#define CS_SIZEREDRAW 0x00000004
#define CS_HITTEST 0x00000008
#define CS_CLIPCHILDREN 0x20000000

#define WS_VISIBLE 0x80000000
#define WS_DISABLED 0x40000000
#define WS_CLIPCHILDREN 0x20000000
#define WS_CLIPSIBLINGS 0x10000000
#define WS_PARENTCLIP 0x08000000
#define WS_SAVEBITS 0x04000000
#define WS_SYNCPAINT 0x02000000
#define WS_GROUP 0x00010000
#define WS_TABSTOP 0x00020000

// Frame styles.
#define FS_ICON 0x00000001
#define FS_ACCELTABLE 0x00000002
#define FS_SHELLPOSITION 0x00000004
#define FS_TASKLIST 0x00000008
#define FS_NOBYTEALIGN 0x00000010
#define FS_NOMOVEWITHOWNER 0x00000020
#define FS_SYSMODAL 0x00000040
#define FS_DLGBORDER 0x00000080
#define FS_BORDER 0x00000100
#define FS_SIZEBORDER 0x00000800

// Frame creation flags.
#define FCF_TITLEBAR 0x00000001
#define FCF_SYSMENU 0x00000002
#define FCF_MENU 0x00000004
#define FCF_SIZEBORDER 0x00000008
#define FCF_MINBUTTON 0x00000010
#define FCF_MAXBUTTON 0x00000020
#define FCF_MINMAX 0x00000030
#define FCF_DLGBORDER 0x00000200
#define FCF_SHELLPOSITION 0x00000400
#define FCF_TASKLIST 0x00000800
#define FCF_ICON 0x00004000
#define FCF_ACCELTABLE 0x00008000
#define FCF_STANDARD 0x0000CC3F

// Frame control ids.
#define FID_SYSMENU 0x8002
#define FID_TITLEBAR 0x8003
#define FID_MINMAX 0x8004
#define FID_MENU 0x8005
#define FID_CLIENT 0x8008

// WinQueryWindow relations.
#define QW_NEXT 0
#define QW_PREV 1
#define QW_TOP 2
#define QW_BOTTOM 3
#define QW_OWNER 4
#define QW_PARENT 5

// WinSetWindowPos flags.
#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ZORDER 0x0004
#define SWP_SHOW 0x0008
#define SWP_HIDE 0x0010
#define SWP_NOREDRAW 0x0020
#define SWP_ACTIVATE 0x0080
#define SWP_DEACTIVATE 0x0100
#define SWP_MINIMIZE 0x0400
#define SWP_MAXIMIZE 0x0800
#define SWP_RESTORE 0x1000

// System values.
#define SV_CXSCREEN 20
#define SV_CYSCREEN 21
#define SV_CYTITLEBAR 30

// System colours (WinQuerySysColor).
#define SYSCLR_DIALOGBACKGROUND (-35)

// ------------------------------------------------------------- graphics ---

#define PU_PELS 0x0008
#define GPIT_MICRO 0x1000
#define GPIA_ASSOC 0x4000
#define GPI_ERROR 0
#define GPI_OK 1

#define CLR_WHITE (-2)
#define CLR_BLACK (-1)
#define CLR_BACKGROUND 0
#define CLR_BLUE 1
#define CLR_RED 2
#define CLR_PINK 3
#define CLR_GREEN 4
#define CLR_CYAN 5
#define CLR_YELLOW 6
#define CLR_NEUTRAL 7
#define CLR_DARKGRAY 8
#define CLR_DARKBLUE 9
#define CLR_DARKRED 10
#define CLR_DARKPINK 11
#define CLR_DARKGREEN 12
#define CLR_DARKCYAN 13
#define CLR_BROWN 14
#define CLR_PALEGRAY 15

// --------------------------------------------------------- message boxes ---

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_YESNO 0x0004
#define MB_ICONQUESTION 0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_ICONASTERISK 0x0030
#define MB_ICONHAND 0x0040
#define MB_MOVEABLE 0x4000
#define MB_INFORMATION 0x0030
#define MBID_OK 1
#define MBID_CANCEL 2
#define MBID_YES 6
#define MBID_NO 7
#define MBID_ERROR 0xFFFF

// ------------------------------------------------------------ start, end ---

// Starts the layer for the calling thread (the toolkit application). Returns
// the anchor block, or NULLHANDLE when no display can be opened.
HAB WinInitialize(ULONG flOptions);
// Ends the layer; every window and timer is gone afterwards.
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);

// --------------------------------------------------------------- windows ---

// Registers a window class. Later windows of the class get `pfnWndProc`.
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);

// Creates a frame with the controls that `*pflCreateFlags` asks for and a client
// of class `pszClientClass`. The client receives WM_CREATE during the call. The
// menu, accelerator table and icon come from the game's resources with `idResources`.
// Returns the frame; `*phwndClient` receives the client.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources,
                        HWND* phwndClient);
// Accelerator table `idAccelTable` of the game's resources; NULLHANDLE when
// there is none. WinSetAccelTable makes it the table of `hwndFrame`, or with
// NULLHANDLE the queue's, which applies in every frame after the frame's own.
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
// Destroys a window with its children and the windows it owns. WM_DESTROY
// reaches the window first, while its children still exist, and then each
// child; afterwards no record names the window any more.
BOOL WinDestroyWindow(HWND hwnd);

// Moves, sizes, shows and activates a window. For a frame, (x, y) is its
// bottom-left corner on the desktop and (cx, cy) its size with decorations.
// Positions and sizes here and in WinQueryWindowPos are in device pels, y up;
// a size is kept between 1 and twice the screen.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
#define QWS_ID (-1)
// Gives `hwnd` a new parent; a frame control given HWND_OBJECT leaves its frame
// at the next WM_UPDATEFRAME, and comes back the same way.
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindow(HAB hab, HWND hwnd);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
// The anchor block of the thread while the layer runs, NULLHANDLE otherwise.
HAB WinQueryAnchorBlock(HWND hwnd);
// Turns a client rectangle into the frame rectangle around it (`fClient`
// TRUE) or back, in desktop pels, with the frame's current controls.
BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);
HWND WinQueryFocus(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);
// The part of the desktop that windows may take, panels and docks left out,
// in desktop pels, y up; the whole screen where nothing is reserved.
BOOL WinQueryDesktopWorkArea(HWND hwndDesktop, PRECTL prclWorkArea);

// -------------------------------------------------------------- messages ---

// Waits for the next message of the thread's queue, taking posted messages
// first, then keyboard and mouse input, then WM_PAINT for a window with an
// invalid area, then WM_TIMER of a timer whose tick waits (at most one per
// timer). Sent messages are handled inside the wait. Returns FALSE for WM_QUIT.
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
// Looks at the queue without waiting, in WinGetMsg's order; PM_REMOVE takes
// the message out (a WM_PAINT stays until its area is valid).
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Calls the window's procedure at once and returns its result.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Default handling; WM_CLOSE becomes a posted WM_QUIT.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---------------------------------------------------------------- timers ---

// Starts or restarts timer `idTimer` of `hwnd`: every `dtTimeout`
// milliseconds its tick waits to be taken as WM_TIMER, one at a time, until
// WinStopTimer, which drops a tick still waiting. Returns the timer id, 0 on
// failure.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// -------------------------------------------------------------- painting ---

// Begins a paint of `hwnd`: returns a presentation space on the window's
// retained surface and the bounding rectangle (device pels, y up) of the
// invalid area, which becomes valid.
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);
// A presentation space for drawing outside paint. WinReleasePS shows what was
// drawn through it: only the rectangles its drawing touched are repainted.
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
// Fills a rectangle in device pels (y up, right and top exclusive).
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);
// Marks an area invalid (NULL: the whole window); a WM_PAINT follows later.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);

// -------------------------------------------------------------- graphics ---

// Sets the page size; with PU_PELS the page maps onto the page viewport.
BOOL GpiSetPS(HPS hps, const SIZEL* psizlSize, ULONG flOptions);
// The device rectangle (pels, y up) onto which the page is stretched, x and y
// scaled separately.
BOOL GpiSetPageViewport(HPS hps, const RECTL* prclViewport);
BOOL GpiQueryPageViewport(HPS hps, PRECTL prclViewport);
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
// Lines from the current position through the points; the last point becomes
// the current position.
LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints);
LONG GpiSetPel(HPS hps, const POINTL* pptlPoint);

// ------------------------------------------------- dialogs and controls ---

// Window classes of the controls; a dialog template names its items' classes
// with these.
#define WC_FRAME ((PCSZ) "#1")
#define WC_BUTTON ((PCSZ) "#3")
#define WC_MENU ((PCSZ) "#4")
#define WC_STATIC ((PCSZ) "#5")
#define WC_ENTRYFIELD ((PCSZ) "#6")
#define WC_NOTEBOOK ((PCSZ) "#40")

// Dialog button ids.
#define DID_OK 1
#define DID_CANCEL 2
#define DID_ERROR 0xFFFF

// Static styles.
#define SS_TEXT 0x0001
#define DT_LEFT 0x0000
#define DT_CENTER 0x0100
#define DT_RIGHT 0x0200
#define DT_TOP 0x0000
#define DT_VCENTER 0x0400
#define DT_BOTTOM 0x0800
#define DT_MNEMONIC 0x2000
#define DT_WORDBREAK 0x4000

// Entry field styles, messages and notifications.
#define ES_LEFT 0x0000
#define ES_CENTER 0x0001
#define ES_RIGHT 0x0002
#define ES_AUTOSCROLL 0x0004
#define ES_MARGIN 0x0008
#define ES_AUTOTAB 0x0010
#define ES_READONLY 0x0020
#define ES_COMMAND 0x0040
#define ES_UNREADABLE 0x0080
#define EM_QUERYCHANGED 0x0140
#define EM_QUERYSEL 0x0141
#define EM_SETSEL 0x0142
#define EM_SETTEXTLIMIT 0x0143
#define EM_SETREADONLY 0x0150
#define EN_SETFOCUS 0x0001
#define EN_KILLFOCUS 0x0002
#define EN_CHANGE 0x0004

// Button styles, messages and notifications.
#define BS_PUSHBUTTON 0x0000
#define BS_CHECKBOX 0x0001
#define BS_AUTOCHECKBOX 0x0002
#define BS_RADIOBUTTON 0x0003
#define BS_AUTORADIOBUTTON 0x0004
#define BS_HELP 0x0100
#define BS_DEFAULT 0x0400
#define BS_NOPOINTERFOCUS 0x0800
#define BM_CLICK 0x0120
#define BM_QUERYCHECKINDEX 0x0121
#define BM_QUERYCHECK 0x0124
#define BM_SETCHECK 0x0125
#define BM_SETDEFAULT 0x0126
#define BN_CLICKED 1
#define BN_DBLCLICKED 2

// Notebook styles, messages and their options.
#define BKS_BACKPAGESBR 0x00000001
#define BKS_TABBEDDIALOG 0x00000800
#define BKM_DELETEPAGE 0x0354
#define BKM_INSERTPAGE 0x0355
#define BKM_TURNTOPAGE 0x0357
#define BKM_QUERYPAGECOUNT 0x0358
#define BKM_QUERYPAGEID 0x0359
#define BKM_QUERYPAGEWINDOWHWND 0x035B
#define BKM_QUERYTABTEXT 0x035D
#define BKM_SETPAGEWINDOWHWND 0x0360
#define BKM_SETTABTEXT 0x0363
#define BKM_SETNOTEBOOKCOLORS 0x0364
#define BKA_FIRST 0x0001
#define BKA_LAST 0x0002
#define BKA_NEXT 0x0004
#define BKA_PREV 0x0008
#define BKA_TOP 0x0010
#define BKA_MAJOR 0x0040
#define BKA_MINOR 0x0080
#define BKA_AUTOPAGESIZE 0x0100
#define BKA_BACKGROUNDPAGECOLOR 1
#define BKA_BACKGROUNDMAJORCOLOR 2
#define BKA_FOREGROUNDMAJORCOLOR 3

// Loads dialog `idDlg` of the program's resources as a window owned by
// `hwndOwner` with `pfnDlgProc` as its procedure; WM_INITDLG (second
// parameter `pCreateParams`) reaches it before the call returns. The dialog
// is not run: WinProcessDlg (or the owner's message loop) does that.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
// Runs a loaded dialog modally until WinDismissDlg; returns its result.
ULONG WinProcessDlg(HWND hwndDlg);
// WinLoadDlg, WinProcessDlg and destruction of the dialog in one call.
// Messages of every window keep flowing while it runs (a nested loop); the
// owner is disabled meanwhile and gets the focus back afterwards.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
// Ends the modal loop of `hwndDlg` with `usResult` and hides the dialog.
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
// Default handling of dialog messages: WM_COMMAND of a push button dismisses
// the dialog with the command id; Esc is DID_CANCEL.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
// Creates a control (WC_*) or a window of a registered class as a child of
// `hwndParent`; position and size in device pels of the parent, y up.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx,
                     LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData,
                     PVOID pPresParams);
// Puts `pfnwp` in front of the window's procedure; returns the procedure it
// replaced, which `pfnwp` calls for what it passes on.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
// Enumerates the direct children of `hwnd`, top of the z-order first.
HENUM WinBeginEnumWindows(HWND hwnd);
HWND WinGetNextWindow(HENUM henum);
BOOL WinEndEnumWindows(HENUM henum);
// An RGB value (0xRRGGBB) of a system colour.
LONG WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);

// --------------------------------------------------------- message boxes ---

// Shows a modal message box and returns the button chosen (MBID_*). While it
// is up no message reaches the program's procedures, neither posted nor sent.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow,
                    ULONG flStyle);

// ------------------------------------------------------ keyboard, pointer ---

// Physical state of the key with PM scan code `sc`: 0x8000 set while it is down.
// Only keys that reached this program's windows are known; every key reads as
// released while the program does not have the focus.
LONG WinGetPhysKeyState(HWND hwndDesktop, LONG sc);

// Hides (FALSE) or shows (TRUE) the mouse pointer; hides and shows are
// counted, so it shows again after as many shows as there were hides.
BOOL WinShowPointer(HWND hwndDesktop, BOOL fShow);
// Pointer position in desktop pels, y up from the bottom-left of the screen.
BOOL WinSetPointerPos(HWND hwndDesktop, LONG x, LONG y);
BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
// Maps `cwpt` points from window `hwndFrom` to window `hwndTo` (either may be
// HWND_DESKTOP), in device pels, y up.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);

// ----------------------------------------------------------- base services ---

// Devices: the game port "GAME$   " is the only one.
#define NO_ERROR 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_INVALID_HANDLE 6
#define ERROR_INVALID_PARAMETER 87
#define ERROR_OPEN_FAILED 110
#define ERROR_INVALID_FUNCTION 1
#define FILE_NORMAL 0x0000
#define FILE_READONLY 0x0001
#define OPEN_ACTION_FAIL_IF_EXISTS 0x0000
#define OPEN_ACTION_OPEN_IF_EXISTS 0x0001
#define OPEN_ACTION_FAIL_IF_NEW 0x0000
#define OPEN_ACCESS_READONLY 0x0000
#define OPEN_SHARE_DENYNONE 0x0040
#define IOCTL_CAT_USER 0x80
#define GAME_GET_PARMS 0x02
#define GAME_GET_CALIB 0x04
#define GAME_GET_STATUS 0x10
APIRET DosOpen(PCSZ pszFileName, HFILE* pHf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, PVOID peaop2);
// Device I/O control: `pData` receives up to `cbDataLenMax` bytes, and
// `*pcbDataLen` their count.
APIRET DosDevIOCtl(HFILE hDevice, ULONG category, ULONG function, PVOID pParams, ULONG cbParmLenMax,
                   PULONG pcbParmLen, PVOID pData, ULONG cbDataLenMax, PULONG pcbDataLen);
APIRET DosClose(HFILE hFile);

#define EXIT_THREAD 0
#define EXIT_PROCESS 1
// Ends the process at once with `ulResult` as its exit status; nothing is
// flushed or saved by the game.
[[noreturn]] void DosExit(ULONG action, ULONG ulResult);
