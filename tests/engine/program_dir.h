#pragma once

#include <filesystem>
#include <string>

// The folder of the running test program, beside which the build links the
// books as an installed program finds them.
inline std::string ProgramDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }
