#pragma once

#include "reports/ExceptionReportWindow.h"

namespace Ui {
class TCallLog_form;
}

namespace kelvra {

// The 970-pixel layout, for screens of 1024 pixels or more and the hourly log's double-click.
class TCallLog_form final : public ExceptionReportWindow
{
    Q_OBJECT

public:
    explicit TCallLog_form(AppContext& context, QWidget* parent = nullptr);
    ~TCallLog_form() override;

private:
    std::unique_ptr<Ui::TCallLog_form> m_ui;
};

} // namespace kelvra
