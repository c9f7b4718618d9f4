#pragma once

#include <QString>

// Each is true exactly when the whole text matches its pattern.
bool isValidPhoneNumber(const QString& text);
bool isValidEmail(const QString& text);
bool hasNoSpecialCharacters(const QString& text);
bool isValidClientNumber(const QString& text);
