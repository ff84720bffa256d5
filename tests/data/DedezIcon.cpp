// The icon of Dedez, compiled in as the program does.
#include "Icons.h"

#include "icons/dedez/A.xpm"

const char* const* DedezIcon()
{
    return A_xpm;
}
