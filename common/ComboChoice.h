#pragma once

class QComboBox;

// Editable combo boxes: text typed into a box is no choice unless it is the text of the box's current
// row.

// The row chosen in the box, or -1 when its text names no row.
int chosenRow(const QComboBox* box);

// True when the row a box reports as activated is its chosen row; typed text reported as row -1 is not.
bool isChoice(const QComboBox* box, int index);

// Setting a model makes Qt select its first row, which would look like a choice.
void showNoChoice(QComboBox* box);
