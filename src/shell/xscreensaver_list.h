// Putting the saver into xscreensaver's list of hacks: the "programs"
// resource of the user's ~/.xscreensaver, which xscreensaver-settings offers
// to choose from. The resource holds one hack per line, each written
// "[-] [VISUAL:] ["LABEL"] COMMAND" and ending in \n\ (the last in \n); a
// leading "-" keeps a hack in the list but out of the rotation.
#pragma once

#include <filesystem>
#include <string>

enum class ProgramsListChange {
  Added,          // the entry went in as the list's first
  AlreadyListed,  // a hack of the list already runs a program named vantorel
  NoList,         // the text has no programs resource to add to
};

// Adds "GL: COMMAND --root" to the programs list in text, unless it already
// names the saver (enabled or not). Only the programs resource's first line
// changes; every other byte of the text stays as it was.
ProgramsListChange addToProgramsList(std::string& text, const std::string& command);

// The same on a file, rewritten through a temporary file and a rename with
// its permissions kept (a symbolic link keeps pointing at it). Says what it
// did on stdout, or what went wrong on stderr; returns the exit status.
int addToXscreensaverFile(const std::filesystem::path& file, const std::string& command);

// How xscreensaver should start the program that was started as startedAs:
// a bare name is found on the PATH as it was now; a path is made absolute,
// quoted for the shell when it needs that.
std::string hackCommand(const std::string& startedAs);

// `vantorel --install-xscreensaver`: adds the program to $HOME/.xscreensaver.
int installXscreensaverEntry(const std::string& startedAs);
