/*
 * Decides whether an editable combo box holds a real choice or only typed text.
 */
#include "common/ComboChoice.h"

#include <QComboBox>

int chosenRow(const QComboBox* box)
{
    const int row = box->currentIndex();
    // Typed text that differs from the row's text gives -1, even though the index still points at
    // a row.
    if (row < 0 || box->currentText() != box->itemText(row))
        return -1;
    return row;
}

bool isChoice(const QComboBox* box, int index)
{
    return index >= 0 && chosenRow(box) == index;
}

void showNoChoice(QComboBox* box)
{
    box->setCurrentIndex(-1);
    box->clearEditText();
}
