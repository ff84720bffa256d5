// SIGTERM, SIGINT and SIGHUP end Tavrolix the way File → Exit does, so that
// it ends through its normal exit: the main loop ends on the last window, and
// what the program removes or closes when it ends (the private folder of the
// print report, the record files) goes as after File → Exit. The toolkit runs
// the handler from its event loop, not in the signal.
//
// No window is closed under an open modal dialog: the code that showed the
// dialog still runs and may use its parent. The innermost dialog is cancelled
// instead, as its Cancel button or Escape would, and the ending goes on once
// it has returned, until none is left.
#ifndef TAVROLIX_CALCULATOR_ENDONSIGNALS_H
#define TAVROLIX_CALCULATOR_ENDONSIGNALS_H

class wxApp;

// Starts following the modal dialogs that are shown. Call it when the
// application object is made, before any other dialog hook is registered, so
// that it is called last and sees only the dialogs really shown.
void WatchModalDialogs();

// Makes the three signals end the program, once its main window is shown. A
// signal that was ignored when the program started stays ignored: nohup
// ignores SIGHUP, and a shell ignores SIGINT for what it starts in the
// background.
void EndOnSignals(wxApp& app);

#endif
