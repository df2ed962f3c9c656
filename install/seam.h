// The one place where a test program can step into a run of the bootstrap: at the moments
// named below it calls the function the test set. The program itself never sets it, and only
// code linked into the same program can: nothing from outside (environment, files,
// arguments) reaches it.
#pragma once

namespace win {

inline constexpr const char* kSeamWorkDirChecked = "workdir"; // the work directory was made and checked
inline constexpr const char* kSeamCopy = "copy";              // a piece of a file was copied or expanded
inline constexpr const char* kSeamStart = "start";            // the installer proper is about to start

extern void (*gTestSeam)(const char* point);

inline void Seam(const char* point)
{
    if (gTestSeam) gTestSeam(point);
}

} // namespace win
