// Icon 1: the red ship among green rocks on black, in the game's own vector
// style. The text is kept identical to resources/icon.svg, which is the file
// to edit with a drawing tool; a test checks that the two agree.
#include "resources/resources.h"

const char mainIconSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 128 128">
  <rect width="128" height="128" fill="#000000"/>
  <g fill="none" stroke-width="3" stroke-linejoin="miter" transform="translate(64 64) scale(1 -1)">
    <polyline stroke="#00FF00" points="-58,34 -44,50 -24,46 -20,28 -36,18 -54,22 -58,34"/>
    <polyline stroke="#00FF00" points="30,-30 44,-22 56,-34 50,-52 32,-54 24,-42 30,-30"/>
    <polyline stroke="#00FF00" points="38,40 48,46 54,36 44,30 38,40"/>
    <polyline stroke="#FF0000" transform="rotate(30) scale(1.2)" points="30,0 -30,30 0,0 -30,-30 30,0"/>
  </g>
</svg>
)svg";

const IconResource mainIcon = {1, mainIconSvg};
