#pragma once

class QObject;
class QWidget;

// A combo box, spin box or date/time field that does not have the keyboard focus leaves the mouse wheel to
// the page around it, so that scrolling a form never changes a value that happens to pass under the
// pointer. Such a field takes the focus only from a click or the keyboard, not from the wheel; once it
// has the focus the wheel steps its value as usual.
namespace WheelGuard {

// Installs the guard on the application once; later calls do nothing.
void install();

// True for the fields the guard keeps the wheel from.
bool guards(const QObject* object);

} // namespace WheelGuard
