#pragma once

// Shows the application's override wait cursor while a request of the api layer is out. Called once at
// start-up by the program and by the test support.
void installWaitCursor();
