#pragma once
// A new run starts (another scene set is loaded into the same world): the class-wide
// values that live for a run go back to their first values. The kept-alive singletons'
// instances need nothing: they read as null once their objects are gone. It sits at the
// top of the folders, since it touches values of every folder below.

namespace game {

void StartNewRun();

}  // namespace game
