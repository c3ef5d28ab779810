// Icon 1: the red ship outline, turned 30 degrees, among green rocks on
// black, in the game's vector style. The text is kept identical to
// resources/icon.svg, the file to edit with a drawing tool; a test checks
// that the two agree.
#include "resources/resources.h"

const char mainIconSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 128 128">
  <rect width="128" height="128" fill="#000000"/>
  <g fill="none" stroke-width="3" stroke-linejoin="miter">
    <polyline stroke="#00FF00" points="6,30 20,14 40,18 44,36 28,46 10,42 6,30"/>
    <polyline stroke="#00FF00" points="94,94 108,86 120,98 114,116 96,118 88,106 94,94"/>
    <polyline stroke="#00FF00" points="102,24 112,18 118,28 108,34 102,24"/>
    <polyline stroke="#FF0000" points="95,46 15,51 64,64 51,113 95,46"/>
  </g>
</svg>
)svg";

const IconResource mainIcon = {1, mainIconSvg};
