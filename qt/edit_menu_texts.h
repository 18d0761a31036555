#pragma once

#include <QTranslator>

namespace tallbrio {

// The fields' context menu in Norwegian, built into the program like every other interface
// text: Qt's own English entries are answered here, and their shortcuts stay as Qt adds them.
class EditMenuTexts final : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace tallbrio
