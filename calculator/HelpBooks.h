// The help and tutorial books of the main window.
#ifndef TAVROLIX_CALCULATOR_HELPBOOKS_H
#define TAVROLIX_CALCULATOR_HELPBOOKS_H

class wxHtmlHelpController;

// Closes the controller's help window and deletes the controller once the
// window is gone; controller becomes null. Null is left alone.
void CloseHelpBook(wxHtmlHelpController*& controller);

#endif
