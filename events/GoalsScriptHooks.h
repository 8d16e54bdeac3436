#pragma once

// Script hooks of the mission ladder, the awards and the run challenge: `print awards`, `expect
// award NAME level|value|collect VALUE`, `print missions`, `expect missions
// slot A|B|C ROW`, `expect missions progress A|B|C N` (whole progress), `expect missions rank|term N`, `print challenge`, `expect challenge
// type|goal|progress|done VALUE` and `call challenge draw TYPE LEVEL` (fixes the next draw).
class GoalsScriptHooks {
public:
    static void Register();
};
