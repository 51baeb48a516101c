// Which class serves which tab of the main window (BuilderPage_win.h).
#include "builder/window/BuilderPage_win.h"
#include "builder/window/PageTable.h"

namespace window {

std::unique_ptr<BuilderPage> CreateTabPage(PageHost& /*host*/, int /*page*/, int /*tab*/) { return nullptr; }

}  // namespace window
