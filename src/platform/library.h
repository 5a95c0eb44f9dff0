// Starting and stopping the library, which the game and the editor do alike:
// the quit signals are held back while the library installs or puts back
// handlers of its own, and the program's handlers are in force afterwards
// (see quit_signals.h), so that a quit signal at any moment ends the program
// in the usual order, with 128 + its number.
#pragma once

// allegro_init with the quit signals held; its result.
int start_library();

// allegro_exit with the quit signals held.
void stop_library();
