#pragma once

// Script hooks of the timed goals. The daily word: `print word` and `expect word
// current|letters|day|spawning|collected|timer VALUE` (current: the word or "none"; letters: found;
// day: words done in the streak; spawning and collected: yes or no; timer: time left today, hh:mm:ss).
// The calendar: `print events`, `expect event current|active|spend|owner|tokens VALUE`. The weekly
// hunt: `print hunt`, `expect hunt tokens|earned|collected|timer VALUE` (earned and collected: the
// nodes as "0,1"), `call hunt claim NODE` (as the node's claim button).
class TimedGoalsScriptHooks {
public:
    static void Register();
};
