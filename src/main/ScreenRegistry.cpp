/*
 * Binds each ScreenId of the main menu to a factory that builds its window from the shared
 * AppContext. registerScreens takes the menu form and installs thirteen factories, one per
 * ScreenId listed. Each lambda creates a new window every time it is called and returns the
 * pointer to the caller of the factory. The windows are reached only through these factories, so
 * any code that opens screens through the menu form gets exactly the windows wired here.
 */
#include "main/ScreenRegistry.h"

#include "reports/TCallLog_800_form.h"
#include "reports/TCallLog_form.h"
#include "reports/TCheckALLSensor_form.h"
#include "reports/TDailySign_form.h"
#include "reports/THourlyGraphs_form.h"
#include "reports/TMonthGraphs_form.h"
#include "reports/TMonthLogs_form.h"
#include "reports/TRealTime_form.h"
#include "setup/TAlarmList_form.h"
#include "setup/TRegupd_form.h"
#include "setup/TSensorupd_form.h"
#include "setup/TUserupd_form.h"
#include "setup/Tserveradmin_form.h"
#include "shell/TSPmenu_form.h"

namespace kelvra {

// An id can be wired again only by another setScreenFactory call for that id.
void registerScreens(TSPmenu_form& form)
{
    form.setScreenFactory(ScreenId::CompanyRegistration,
                          [](AppContext& c) { return new TRegupd_form(c); });
    form.setScreenFactory(ScreenId::SensorSetup,
                          [](AppContext& c) { return new TSensorupd_form(c); });
    form.setScreenFactory(ScreenId::AlarmCallList,
                          [](AppContext& c) { return new TAlarmList_form(c); });
    form.setScreenFactory(ScreenId::UserAccounts,
                          [](AppContext& c) { return new TUserupd_form(c); });
    // The form names do not follow the ids (the hourly log report opens TRealTime_form), so this
    // table is where an id's window is looked up.
    form.setScreenFactory(ScreenId::HourlyLogReport,
                          [](AppContext& c) { return new TRealTime_form(c); });
    form.setScreenFactory(ScreenId::HourlyGraphs,
                          [](AppContext& c) { return new THourlyGraphs_form(c); });
    form.setScreenFactory(ScreenId::MonthlyLogReport,
                          [](AppContext& c) { return new TMonthLogs_form(c); });
    form.setScreenFactory(ScreenId::MonthlyGraphs,
                          [](AppContext& c) { return new TMonthGraphs_form(c); });
    form.setScreenFactory(ScreenId::DailySignout,
                          [](AppContext& c) { return new TDailySign_form(c); });
    form.setScreenFactory(ScreenId::ServerAdmin,
                          [](AppContext& c) { return new Tserveradmin_form(c); });
    // The sensor readings screen is TCheckALLSensor_form.
    form.setScreenFactory(ScreenId::SensorReadings,
                          [](AppContext& c) { return new TCheckALLSensor_form(c); });
    form.setScreenFactory(ScreenId::ExceptionReport,
                          [](AppContext& c) { return new TCallLog_form(c); });
    // The 800 exception report is a separate window from the plain exception report, with its own
    // form.
    form.setScreenFactory(ScreenId::ExceptionReport800,
                          [](AppContext& c) { return new TCallLog_800_form(c); });
}

} // namespace kelvra
