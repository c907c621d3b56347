/*
 * Builds a form with one line edit per calibration key and reads the whole form again at each text
 * change. Check turns the texts into entry_, and the red frames, the tooltips, the state of OK and
 * Values() all follow from it. AskCalibration runs the dialog modally and returns those values.
 */
#include "shell/CalibrationDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "mapdata/CalibrationFile.h"
#include "resources/ToolTexts.h"
#include "shell/QtText.h"
#include "view/TranslatedText.h"

namespace maputil {

CalibrationDialog::CalibrationDialog(const MapCalibration& shown, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Translated(ToolText(texts::CalibrationDialogCaption)));
    auto* form = new QFormLayout(this);
    const CalibrationFieldTexts texts = CalibrationTexts(shown);
    for (std::size_t i = 0; i < CalibrationFieldCount; ++i) {
        // The file's own keys: what the values are called where they are kept.
        const QString key = Text(CalibrationKeys[i]);
        auto* field = new QLineEdit(Text(texts[i]), this);
        field->setObjectName(key);
        field->setAccessibleName(key);
        form->addRow(key, field);
        connect(field, &QLineEdit::textChanged, this, &CalibrationDialog::Check);
        fields_[i] = field;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // The fields got their texts before their signals were connected, so nothing has been read
    // yet. This has to come last, because Check uses every entry of fields_ as well as ok_.
    Check();
}

void CalibrationDialog::Check() {
    CalibrationFieldTexts texts;
    for (std::size_t i = 0; i < CalibrationFieldCount; ++i) {
        texts[i] = Utf8(fields_[i]->text());
    }
    entry_ = ReadCalibrationTexts(texts);
    static const QString kMarked = QStringLiteral("QLineEdit { border: 1px solid #d00000; }");
    for (std::size_t i = 0; i < CalibrationFieldCount; ++i) {
        const bool refused = !entry_.problems[i].empty();
        // An empty style sheet takes the red frame off again once the text reads.
        fields_[i]->setStyleSheet(refused ? kMarked : QString());
        fields_[i]->setToolTip(Translated(refused ? entry_.problems[i] : CalibrationFieldRule(i)));
    }
    ok_->setEnabled(entry_.calibration.has_value());
}

std::optional<MapCalibration> AskCalibration(QWidget& parent, const MapCalibration& shown) {
    CalibrationDialog dialog(shown, &parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // OK is enabled only while entry_ holds a calibration, so an accepted dialog has values to
    // give.
    return dialog.Values();
}

}  // namespace maputil
