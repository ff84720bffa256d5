// The icon of Tavrolix, compiled in as the program does.
#include "Icons.h"

#include "icons/tavrolix/A.xpm"

const char* const* TavrolixIcon()
{
    return A_xpm;
}
