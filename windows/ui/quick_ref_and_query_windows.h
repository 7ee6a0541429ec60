#pragma once
// The objectbase's quick-reference and query windows and the query-result dialog, as the
// objectbase's entries make them; and the quick reference in the layout file.
class QMdiArea;

namespace zuv {

class CommandImages;
class Objectbase;
struct WindowLayout;

// The windows are made in the area; images (null: none) give the result rows their
// pictures. Both must outlive the installation.
void InstallQuickRefAndQueryWindows(QMdiArea& area, const CommandImages* images);
void UninstallQuickRefAndQueryWindows();

// Whether the objectbase's quick reference is open, and where.
void DescribeQuickRefWindow(Objectbase& objectbase, WindowLayout& layout);
// Opens it again where the layout says (nothing when it was not open).
void RestoreQuickRefWindow(Objectbase& objectbase, const WindowLayout& layout);

}  // namespace zuv
