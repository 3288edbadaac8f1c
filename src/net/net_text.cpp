/*
 * Fills a pattern in a single pass, so percent signs inside an inserted argument are never read as
 * places; a "%s" with no argument left adds nothing.
 */
#include "net/net_text.h"

std::string FormatGameText(const char* pattern, const char* fallback, std::initializer_list<const char*> arguments) {
  const char* text = pattern ? pattern : (fallback ? fallback : "");
  std::string out;
  auto next = arguments.begin();
  for (const char* c = text; *c; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      if (next != arguments.end()) {
        if (*next) out += *next;
        ++next;
      }
      ++c;
    } else if (c[0] == '%' && c[1] == '%') {
      out += '%';
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}
