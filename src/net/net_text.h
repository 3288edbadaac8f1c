#pragma once
// Game texts with "%s" places filled in. The patterns come from the text library, a data
// file, so they are never handed to printf: each "%s" takes the next argument, "%%" is one
// percent sign, and any other '%' is kept as it is.
#include <initializer_list>
#include <string>

// `pattern` filled with `arguments`; `fallback` stands in for a missing pattern.
std::string FormatGameText(const char* pattern, const char* fallback, std::initializer_list<const char*> arguments);
