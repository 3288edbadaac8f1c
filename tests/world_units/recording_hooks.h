#pragma once
// Unit hooks that write down every call into the parts of the world still behind hooks.
// Installed for the object's life.
#include <string>
#include <vector>

#include "world/units/unit_hooks.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

class RECORDING_HOOKS : public UNIT_HOOKS {
 public:
  RECORDING_HOOKS() { g_unitHooks = this; }
  ~RECORDING_HOOKS() override { g_unitHooks = DefaultUnitHooks(); }
  RECORDING_HOOKS(const RECORDING_HOOKS&) = delete;
  RECORDING_HOOKS& operator=(const RECORDING_HOOKS&) = delete;

  std::vector<std::string> calls;

  // The calls whose name is `name`, in order.
  std::vector<std::string> Only(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind(name + "(", 0) == 0) out.push_back(call);
    return out;
  }

 private:
  template <typename... ARGS>
  void Log(const char* name, ARGS... args) {
    std::string text = std::string(name) + "(";
    bool first = true;
    ((text += (first ? "" : ",") + std::to_string(static_cast<int>(args)), first = false), ...);
    calls.push_back(text + ")");
  }
};
