// The program's entry: the toolkit creates the one MainApp and runs it.
#include "MainApp.h"

wxIMPLEMENT_APP(MainApp);
