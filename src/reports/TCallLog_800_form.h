#pragma once

#include "reports/ExceptionReportWindow.h"

namespace Ui {
class TCallLog_800_form;
}

namespace kelvra {

// The 785-pixel layout of small screens; a date change runs View at once.
class TCallLog_800_form final : public ExceptionReportWindow
{
    Q_OBJECT

public:
    explicit TCallLog_800_form(AppContext& context, QWidget* parent = nullptr);
    ~TCallLog_800_form() override;

private:
    std::unique_ptr<Ui::TCallLog_800_form> m_ui;
};

} // namespace kelvra
