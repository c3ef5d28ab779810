// Window classes: registered by the program, found by name when a window
// of the class is created.
#include <vector>

#include "pm/win/win.h"

namespace {

std::vector<WindowClass> classes;

}  // namespace

const WindowClass* find_class(const char* name)
{
    if (!name)
        return nullptr;
    for (const WindowClass& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG)
{
    if (!pszClassName || !*pszClassName || !pfnWndProc)
        return FALSE;
    for (WindowClass& c : classes) {
        if (c.name == pszClassName) {
            c.proc = pfnWndProc;
            c.style = flStyle;
            return TRUE;
        }
    }
    classes.push_back({pszClassName, pfnWndProc, flStyle});
    return TRUE;
}
