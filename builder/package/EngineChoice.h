// Which engine file a package starts with: the Modern-interface engine, the engine that runs with
// the user's rights, or the one whose manifest asks for administrator rights.
#pragma once

#include <string>

namespace build {

enum class Interface { Silent = 0, Classic = 1, Modern = 2 };

inline constexpr const char* kEngineUser = "\\Data\\Engine1.dat";
inline constexpr const char* kEngineAdmin = "\\Data\\Engine2.dat";
inline constexpr const char* kEngineModern = "\\Data\\Engine.dat";

// installLevel: 0 current user only, 1 all users (admin), 2 ask (all users by default),
// 3 ask (current user by default). Returns the name relative to the builder's folder.
std::string ChooseEngineFile(Interface ui, int installLevel, bool runAsAdmin);

}  // namespace build
