#pragma once
// The screen tests check that every statement the datasets send is a case of
// the SQL corpus (corpus_check.cpp). A test that sends statements of its own
// through the datasets (it hands the framework a statement it wrote, calls a
// generic helper on a table of its own, or opens a module's statement itself
// instead of through the screen) says so for that stretch with an
// OwnStatements; what the module sends meanwhile is not checked either, so
// keep the stretch short.
namespace rg::test {

class OwnStatements {
public:
    OwnStatements();
    ~OwnStatements();
    OwnStatements(const OwnStatements&) = delete;
    OwnStatements& operator=(const OwnStatements&) = delete;
};

} // namespace rg::test
