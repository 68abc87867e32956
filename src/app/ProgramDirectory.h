// The program directory: where the program's data files live (readme.txt,
// tips.txt, the help file). In a build that is the executable's directory;
// an installed program keeps them under share/armivo beside its bin
// directory. The text always ends in '/'.
#pragma once

#include <string>

std::string ProgramDirectory(const std::string& executableDirectory);
