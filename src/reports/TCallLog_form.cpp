/*
 * Builds ExceptionReportWindow with its wide layout, sets up this window's designer widgets, then
 * runs FormCreate.
 */
#include "reports/TCallLog_form.h"

#include "ui_TCallLog_form.h"

namespace kelvra {

TCallLog_form::TCallLog_form(AppContext& context, QWidget* parent)
    : ExceptionReportWindow(context, Layout::Wide, parent),
      m_ui(std::make_unique<Ui::TCallLog_form>())
{
    m_ui->setupUi(this);
    FormCreate();
}

TCallLog_form::~TCallLog_form() = default;

} // namespace kelvra
