// The wizard's links (the Print link, the publisher's web site) are owner-drawn push buttons
// (BS_OWNERDRAW | WS_TABSTOP) rather than static texts: Tab reaches them, Space clicks them, and
// screen readers read each as a button named by its caption. Enter on a focused link follows it
// too (MakeLinkButton). They look like links: text in the link colour over the window below, a
// focus rectangle around the text while focused, a hand cursor (set by their dialog).
#pragma once

#include <windows.h>

namespace wizard {

// Draws a link button for WM_DRAWITEM: the parent's background, then the caption in `color`.
// With `accelerators` an "&" in the caption marks an accelerator, as in a label; otherwise it is shown.
void DrawLinkButton(const DRAWITEMSTRUCT& item, COLORREF color, bool accelerators = false);

// Lets the button take Enter while it has the focus (the dialog manager would otherwise give the
// key to the default button) and click itself, as Space does.
void MakeLinkButton(HWND button);

}  // namespace wizard
