#pragma once
// "Проверить дублируюшиеся ресурсы в ресурсной части": the old protocol
// removed, the job of ResourceJobs over the open base's resource part (the
// base stays open, the window's table keeps its cursor), a failure one
// warning box "Поиск дублирующихся ресурсов", the position card refreshed,
// the protocol shown when the job wrote one.

class TForm1;

class TForm1ResourceJobs {
public:
    explicit TForm1ResourceJobs(TForm1& form) : m_form(form) {}

    // False when nothing ran (no base, no job) or the job failed.
    bool CheckDoubleResItem1Click();

private:
    TForm1& m_form;
};
