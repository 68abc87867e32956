// "SpaceBall Properties": the form over SpaceBallProperties. Values out of
// range keep the dialog open with a message saying what to change.
#pragma once

#include <QDialog>

#include "links/SpaceBallProperties.h"

class QCheckBox;
class QLineEdit;

class SpaceBallDialog : public QDialog {
    Q_OBJECT
public:
    SpaceBallDialog(SpaceBallProperties& properties, QWidget* parent = nullptr);

    QLineEdit* TranslationGainField() const { return translation_; }
    QLineEdit* RotationGainField() const { return rotation_; }
    QLineEdit* ZoomGainField() const { return zoom_; }
    QLineEdit* PortField() const { return port_; }

    void accept() override;

private:
    SpaceBallProperties& properties_;
    QLineEdit* translation_ = nullptr;
    QLineEdit* rotation_ = nullptr;
    QLineEdit* zoom_ = nullptr;
    QLineEdit* port_ = nullptr;
    QCheckBox* applyTranslations_ = nullptr;
    QCheckBox* applyRotations_ = nullptr;
    QCheckBox* dominant_ = nullptr;
};
