#pragma once

// What every window of the program shares before the first one opens: one face for every text (the
// forms ask for Arial; a widget without a font of its own draws in the application's, which is made the
// same face), the wheel guard and the application style sheet. Returns false when the style sheet could
// not be read; the rest is set up regardless.
namespace ProgramLook {

bool apply();

} // namespace ProgramLook
