// The Windows program's entry point: the screensaver switches come from the
// process's whole command line, as the system wrote it.
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/entry.h"
#include "platform/win32/win32_api.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // The C runtime's split of the same line, for the options that take values.
  std::vector<std::string> args(__argv, __argv + __argc);
  ProcessStart process;
  process.instance = instance;
  process.showCommand = showCommand;
  process.commandLine = GetCommandLineA();
  vantorelMain(args, process);
  return 0;
}
