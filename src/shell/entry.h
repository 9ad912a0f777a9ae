// The entry point: run mode from the command line, settings, monitors, the
// data directory, and dispatch to the saver run, dialog, preview or the
// offline renderer.
#pragma once

#include <string>
#include <vector>

#include "platform/messages.h"

// What the system hands a starting process beyond its arguments.
struct ProcessStart {
  void* instance = nullptr;
  int showCommand = platform::SW_SHOWNORMAL;
  // The whole command line as the system wrote it (program path first);
  // empty where the system gives only the split arguments.
  std::string commandLine;
};

int vantorelMain(const std::vector<std::string>& args, const ProcessStart& process = {});
