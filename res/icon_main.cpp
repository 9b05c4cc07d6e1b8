// The program's icon, our own 32 x 32 drawing: a house with a percent sign on its front.
// Both the main window (199) and the About box (201) show it.
#include "res/resources.h"

namespace {

// Draws the program's icon as XPM text compiled into the program, so no image file is read at run
// time. The first string gives the width, the height, the number of colours and the characters per
// pixel. Seven colour lines and 32 rows of 32 characters follow, and these counts must change
// together with the drawing. The dot is transparent, so the background shows around the house.
const char* const aIconXpm[] = {
    "32 32 7 1",
    ". c None",
    "r c #B22222",
    "b c #8B4513",
    "w c #FFF8DC",
    "k c #000000",
    "g c #006400",
    "d c #228B22",
    "................................",
    "................................",
    "................................",
    "..............rrrr..............",
    ".............rrrrrr...bbb.......",
    "............rrrrrrrr..bbb.......",
    "...........rrrrrrrrrr.bbb.......",
    "..........rrrrrrrrrrrrbbb.......",
    ".........rrrrrrrrrrrrrbbb.......",
    "........rrrrrrrrrrrrrrbbb.......",
    ".......rrrrrrrrrrrrrrrrrr.......",
    "......rrrrrrrrrrrrrrrrrrrr......",
    ".....rrrrrrrrrrrrrrrrrrrrrr.....",
    "....rrrrrrrrrrrrrrrrrrrrrrrr....",
    "...rrrkwwwwwwwwwwwwwwwwwwkrrr...",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwgggwwwwwwwwggwwk......",
    "......kwwwgggwwwwwwwggwwwk......",
    "......kwwwgggwwwwwwggwwwwk......",
    "......kwwwwwwwwwwwggwwwwwk......",
    "......kwwwwwwwwwwggwwwwwwk......",
    "......kwwwwwwwwwggwwwwwwwk......",
    "......kwwwwwwwwggwwwwwwwwk......",
    "......kwwwwwwwggwwwgggwwwk......",
    "......kwwwwwwggwwwwgggwwwk......",
    "......kwwwwwggwwwwwgggwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kkkkkkkkkkkkkkkkkkkk......",
    "..dddddddddddddddddddddddddddd..",
    "..dddddddddddddddddddddddddddd..",
    "................................",
};

} // namespace

// A const at namespace scope is private to its file unless declared extern first. The declaration
// in resources.h does that, so without the include the resource table could not link to this.
const ICONRES iconMain = {aIconXpm, 16, 16};
