#pragma once

// Script hooks of the daily word: `print word` and `expect word
// current|letters|day|spawning|collected|timer VALUE` (current: the word or "none"; letters: found;
// day: words done in the streak; spawning and collected: yes or no; timer: time left today, hh:mm:ss).
class DailyWordScriptHooks {
public:
    static void Register();
};
