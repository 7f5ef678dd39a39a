/*
 * Builds ExceptionReportWindow with its narrow layout, sets up this window's designer widgets,
 * then runs the base's FormCreate.
 */
#include "reports/TCallLog_800_form.h"

#include "ui_TCallLog_800_form.h"

namespace kelvra {

TCallLog_800_form::TCallLog_800_form(AppContext& context, QWidget* parent)
    : ExceptionReportWindow(context, Layout::Narrow, parent),
      m_ui(std::make_unique<Ui::TCallLog_800_form>())
{
    m_ui->setupUi(this);
    FormCreate();
}

TCallLog_800_form::~TCallLog_800_form() = default;

} // namespace kelvra
