#pragma once

// The wait cursor shown while a request is out. The api layer knows no widgets: the program installs
// the functions that push and pop the cursor at start-up; until then nothing is shown.
namespace WaitCursor {

using Hook = void (*)();

void install(Hook push, Hook pop);
void push();
void pop();

} // namespace WaitCursor
