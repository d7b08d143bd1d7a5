#pragma once
// Small control settings the dictionaries' editors share.

class QLineEdit;
class QWidget;

namespace kartoteka {

// The edit turns whatever is typed into capitals.
void vWielkieLitery(QLineEdit *pole);
// Enabled and white, or disabled and painted in the information colour.
void vDostepne(QWidget *pole, bool bDostepne);

} // namespace kartoteka
