#pragma once
// The check before anything starts: the game reads everything from the folder "data" in
// its working directory, so without that folder it cannot run at all. (A missing
// "setup.cfg" is no error: the settings keep their defaults.)

// True when the working directory holds a folder named "data" (in any case). Otherwise the
// "ERROR" box (and the error stream) names the working directory and what is missing, and
// the result is false.
bool CheckDataDirectory();
