// The folder in which one run of the builder assembles its builds (each build leaves its
// "visetup.ini" there for the author to read). On Windows it is "VIBUILD" followed by a random
// number 0 to 99 on the user's desktop, remembered in the builder settings as "VITMPDIR" so that
// the next start removes a leftover of a run that did not end properly; on Linux it is a new
// private folder in the temporary folder. The run removes it when it ends.
#pragma once

#include <functional>
#include <string>

namespace project {

// "VIBUILD" + draw() in desktop; when that exists, one more draw is taken whatever it gives.
std::string BuildWorkFolderName(const std::string& desktop, const std::function<int()>& draw,
                                const std::function<bool(const std::string&)>& exists);

// Whether a remembered folder lies inside the desktop folder (compared without regard to case),
// the only place a leftover is removed from.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// Deletes the files directly in folder, then the folder itself; a subfolder (which no build makes)
// is never entered, so the folder then stays.
void RemoveBuildWorkFolder(const std::string& folder);

class BuildWorkFolder {
public:
    // Chooses the folder for this run (and on Windows removes the previous run's leftover and
    // remembers the new one). Empty Path() when there is no place for it.
    BuildWorkFolder();
    ~BuildWorkFolder();
    BuildWorkFolder(const BuildWorkFolder&) = delete;
    BuildWorkFolder& operator=(const BuildWorkFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace project
