#pragma once
// The remark of a wearer change holds at most `maxLength` characters: a
// longer text (typed or pasted) is cut as it arrives, the caret at its end.
class QPlainTextEdit;

void LimitRemarkLength(QPlainTextEdit& remark, int maxLength);
