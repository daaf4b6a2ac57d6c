#pragma once
// The game's class-wide state lives for the whole test program: the kept-alive
// singletons' static `instance`, the static events and their subscribers, and the run's
// creation counters. A test that stops half-way leaves them set, and the next test in
// the program would then meet a world state it never built (its own FSM destroyed as a
// "later copy", a handler of a finished test raised). Every game fixture calls this
// first, so each test starts from a fresh run.

namespace test_support {

// Clears every game singleton's `instance`, every class-wide event's subscribers, and
// sets FSM's doll and prop counts back to 0. Does nothing in a build without the game.
void ResetGameStatics();

}  // namespace test_support
