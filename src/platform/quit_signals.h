// SIGTERM, SIGINT and SIGHUP end the game as Esc does: the handler only notes
// the signal, the main loop sees it at the top of its next pass, and the game
// shuts down in the usual order and exits with 128 + the signal's number.
#pragma once

// Holds the quit signals back. Call before allegro_init: its start-up installs
// handlers of its own for SIGTERM and SIGINT that take the library down inside
// the handler and end the process, or abort it with a core dump. Call before
// allegro_exit too: it puts back the default handlers, which end the process.
void hold_quit_signals();

// Makes the game's handler the one in force for each quit signal, then lets
// through what was held back. Call after allegro_init, and again after
// allegro_exit, which puts back the handlers it found at start-up.
void catch_quit_signals();

// Has the handler also call `wake` (async-signal-safe), so that a loop
// asleep learns of the signal at once.
void wake_on_quit_signal(void (*wake)());

// The first quit signal caught, or 0.
int quit_signal();

// The exit status of a game that would otherwise end with `status`: 128 + the
// signal's number once a quit signal has been caught.
int exit_status(int status);
