// How a run comes to show an edition: --lang, then the locale variables in
// their order, then English; and the command line's answer to a bad or
// missing edition.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "course/course.h"
#include "hosts/options.h"
#include "hosts/program_run.h"
#include "session.h"

namespace {

struct Env {
  const char* lc_all = nullptr;
  const char* lc_messages = nullptr;
  const char* lang = nullptr;
};

std::string chosen(const char* lang_option, const Env& env, const std::vector<std::string>& built) {
  std::vector<std::string> args = {"--headless"};
  if (lang_option) args.insert(args.end(), {"--lang", lang_option});
  const hosts::Options o = hosts::parse_options(args);
  const std::map<std::string, const char*> vars = {
      {"LC_ALL", env.lc_all}, {"LC_MESSAGES", env.lc_messages}, {"LANG", env.lang}};
  return hosts::choose_edition(
      o, [&](const char* name) { return vars.at(name); },
      [&](std::string_view code) { return std::find(built.begin(), built.end(), code) != built.end(); });
}

// The option first; then the first variable set to something, as the C
// library orders them; a C or POSIX locale asks for the course as first
// written; a language the course has no edition of is passed over; an
// edition named only by the environment that this build lacks is English.
TEST(EditionChoice, TheOptionThenTheVariablesInTheirOrder) {
  const std::vector<std::string> built = {"en", "es", "fr"};  // no German
  struct Case {
    const char* option;
    Env env;
    const char* edition;
  };
  const Case cases[] = {
      {nullptr, {}, "en"},
      {"fr", {}, "fr"},
      {"en", {"es_ES.UTF-8", "fr", "fr"}, "en"},
      {"es", {"C", nullptr, "fr_FR"}, "es"},
      {nullptr, {nullptr, nullptr, "fr_CA.UTF-8"}, "fr"},
      {nullptr, {nullptr, nullptr, "es"}, "es"},
      {nullptr, {nullptr, nullptr, "fr_FR@euro"}, "fr"},
      {nullptr, {nullptr, nullptr, "FR_fr.utf8"}, "fr"},
      {nullptr, {nullptr, "es_MX.UTF-8", "fr_FR.UTF-8"}, "es"},
      {nullptr, {"fr_BE.UTF-8", "es_ES.UTF-8", "es_ES.UTF-8"}, "fr"},
      {nullptr, {"", "", "es_AR"}, "es"},
      {nullptr, {"", "fr_CH", "es_AR"}, "fr"},
      {nullptr, {"C", nullptr, "fr_FR.UTF-8"}, "en"},
      {nullptr, {"C.UTF-8", "fr", "fr"}, "en"},
      {nullptr, {nullptr, "POSIX", "es_ES"}, "en"},
      {nullptr, {nullptr, nullptr, "C"}, "en"},
      {nullptr, {"ja_JP.UTF-8", nullptr, "es_CL.UTF-8"}, "es"},
      {nullptr, {nullptr, "pt_BR", "fr"}, "fr"},
      {nullptr, {nullptr, nullptr, "french"}, "en"},
      {nullptr, {"en_GB.UTF-8", nullptr, "fr_FR"}, "en"},
      {nullptr, {nullptr, "de_AT.UTF-8", "fr_FR"}, "en"},
      {nullptr, {nullptr, nullptr, "de_DE"}, "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--lang ") + (c.option ? c.option : "-") + " LC_ALL=" +
                 (c.env.lc_all ? c.env.lc_all : "-") + " LC_MESSAGES=" + (c.env.lc_messages ? c.env.lc_messages : "-") +
                 " LANG=" + (c.env.lang ? c.env.lang : "-"));
    EXPECT_EQ(chosen(c.option, c.env, built), c.edition);
  }
}

TEST(EditionChoice, AnOptionNamingAnEditionNotBuiltIsRefused) {
  try {
    chosen("de", {nullptr, nullptr, "fr_FR"}, {"en", "fr"});
    ADD_FAILURE() << "no error";
  } catch (const hosts::OptionError& e) {
    EXPECT_EQ(e.message, "--lang de: this build does not hold that edition (it holds en, fr)");
  }
}

TEST(EditionChoice, BadValuesOfTheOptionNameTheFour) {
  for (const char* bad : {"", "xx", "FR", "fr_FR", "french", "e", "en "}) {
    try {
      hosts::parse_options({"--lang", bad});
      ADD_FAILURE() << "'" << bad << "' accepted";
    } catch (const hosts::OptionError& e) {
      EXPECT_EQ(e.message, "bad value for --lang: '" + std::string(bad) + "' (expected en, es, fr or de)");
    }
  }
  EXPECT_THROW(hosts::parse_options({"--lang", "fr", "--lang", "fr"}), hosts::OptionError);
  EXPECT_THROW(hosts::parse_options({"--lang"}), hosts::OptionError);
  EXPECT_EQ(hosts::parse_options({"--export-pages", "d", "--lang", "es"}).lang, "es");
  EXPECT_THROW(hosts::parse_options({"--export-pages", "d", "--lang", "es", "--headless"}), hosts::OptionError);
}

using Result = testing_support::ProgramResult;

// The program run with the locale variables `env` ("LANG=fr_FR" ...) and
// no others of theirs.
Result run(const std::string& env, const std::string& args) {
  return testing_support::run_program(args, "env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE " + env);
}

// The program itself: the menu it shows for each way of asking, in the
// edition asked for where the build holds it; an edition it lacks is
// refused when the option asks and English when the environment does.
TEST(EditionChoice, TheProgramShowsTheMenuOfTheEditionChosen) {
  const std::string to_menu = std::string("--headless /S --dump --keys '") + testing_support::kToMenu + "'";
  struct Case {
    const char* env;
    const char* lang;  // the option's value, or none
    const char* edition;
  };
  const Case cases[] = {
      {"LANG=es_ES.UTF-8", nullptr, "es"},
      {"LANG=fr_FR.UTF-8 LC_MESSAGES=de_DE", nullptr, "de"},
      {"LC_ALL=fr_CA LC_MESSAGES=de_DE LANG=es_ES", nullptr, "fr"},
      {"LC_ALL=C LANG=de_DE.UTF-8", nullptr, "en"},
      {"LANG=de_DE.UTF-8", "fr", "fr"},
      {"LANG=fr_FR", "en", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.env) + (c.lang ? std::string(" --lang ") + c.lang : ""));
    const Result r = run(c.env, to_menu + (c.lang ? std::string(" --lang ") + c.lang : ""));
    if (course::edition_built(c.edition)) {
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.out, testing_support::edition_page_text(c.edition, "S06"));
    } else if (c.lang) {
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find("--lang " + std::string(c.lang) + ": this build does not hold that edition"),
                std::string::npos)
          << r.err;
    } else {
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.out, testing_support::edition_page_text("en", "S06"));
    }
  }
  const Result bad = run("LANG=fr_FR", "--headless --lang fr_FR");
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err,
            "trigcourse: bad value for --lang: 'fr_FR' (expected en, es, fr or de)\n"
            "usage: trigcourse [OPTION...] [--] [ARG...]  (trigcourse --help for the options)\n");
}

// The page export writes the edition asked for, by --lang or by the
// locale: each edition one way, so that the three exports run side by side.
struct ExportCase {
  const char* edition;
  const char* env;
  const char* args;
};

class EditionExport : public testing::TestWithParam<ExportCase> {};

TEST_P(EditionExport, ThePageExportWritesTheEditionAskedFor) {
  namespace fs = std::filesystem;
  const ExportCase& c = GetParam();
  const fs::path dir =
      fs::temp_directory_path() / ("trigcourse_lang_export_" + std::string(c.edition) + std::to_string(::getpid()));
  const auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  fs::remove_all(dir);
  const Result r = run(c.env, "--export-pages " + dir.string() + " " + c.args);
  if (!course::edition_built(c.edition)) {
    if (std::string(c.args).empty()) {
      // Only the locale asks: English.
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(slurp(dir / "S06.txt"), "\xEF\xBB\xBF" + testing_support::edition_page_text("en", "S06"));
    } else {
      EXPECT_EQ(r.code, 2);
      EXPECT_FALSE(fs::exists(dir));
    }
  } else {
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* id : {"S01", "S06", "S80"})
      EXPECT_EQ(slurp(dir / (std::string(id) + ".txt")),
                "\xEF\xBB\xBF" + testing_support::edition_page_text(c.edition, id))
          << id;
    EXPECT_NE(slurp(dir / "index.html").find("<figure id=\"S06\" lang=\"" + std::string(c.edition) + "\">"),
              std::string::npos);
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionExport,
                         testing::Values(ExportCase{"es", "LANG=de_DE.UTF-8", "--lang es"},
                                         ExportCase{"fr", "LANG=fr_FR.UTF-8", ""},
                                         ExportCase{"de", "LC_ALL=C LANG=fr_FR", "--lang de"}),
                         [](const auto& info) { return std::string(info.param.edition); });

}  // namespace
