// The entry point of Dedez.
#include "MainApp.h"

wxIMPLEMENT_APP(MainApp);
