#pragma once

// What the headless script asks of the phone's services: the scheduled notifications, the share
// sheet, the games service's screens and the analytics log, and the calendar and pinata state the
// notifications read until their own subsystems set it. Main thread.
//   print notifications, print share
//   expect notification ID TIME|none      TIME local, "dd/MM/yyyy HH:mm" or with ":ss"
//   expect share processing yes|no | requests N | address TEXT | subject TEXT
//   expect games screen achievements|leaderboards
//   expect analytics EVENT PARAM VALUE
//   call notifications fire | pinata openable|closed | event EVENT START END fixed|floating (hours from
//        now) | current-event EVENT TITLE-KEY | clear-events
//   call share PICTURE NAME SUBJECT       PICTURE: screen, WIDTHxHEIGHT or empty
class PhoneScriptHooks {
public:
    static void Register();
};
