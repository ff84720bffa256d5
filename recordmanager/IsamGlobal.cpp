// The binding object of the program, kept apart from the class so that tests
// can link the class without loading the real library at start.
#include "Isam.h"

CIsam Isam;
