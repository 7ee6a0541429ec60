#pragma once
// The objectbase's quick-reference and query windows and the query-result dialog, as the
// objectbase's entries make them; and the quick reference in the layout file.
#include <functional>

class QMdiArea;

namespace zuv {

class CommandImages;
class Objectbase;
struct ObjectbaseDialogs;
struct WindowLayout;

// The windows are made in the area the function answers when one is made; images (null:
// none) give the result rows their pictures.
void AddQuickRefAndQueryWindows(ObjectbaseDialogs& dialogs, std::function<QMdiArea*()> area,
                                std::function<const CommandImages*()> images);

// Whether the objectbase's quick reference is open, and where.
void DescribeQuickRefWindow(Objectbase& objectbase, WindowLayout& layout);
// Opens it again where the layout says (nothing when it was not open).
void RestoreQuickRefWindow(Objectbase& objectbase, const WindowLayout& layout);

}  // namespace zuv
