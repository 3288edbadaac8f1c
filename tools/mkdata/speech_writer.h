#pragma once
// Writes one speech file: espeak-ng speaks the text when it is installed; without it the
// file is a synthesised murmur of the text's syllables, so generation never fails.
#include <string>

constexpr const char* SPEECH_DIRECTORY = "data/sfx/Speech.pl";

// `pitch` 0-99 and `speed` in words per minute, as espeak-ng takes them.
bool WriteSpeech(const std::string& path, const char* text, int pitch, int speed);
