#pragma once
// The quick-search fields of the VAT lists show what is typed in capitals, as their searches
// compare.

class QLineEdit;

namespace vat {

// Every change of the field's text is shown upper-cased, without a second change signal.
void vWielkieLitery(QLineEdit *edtSzukaj);

} // namespace vat
