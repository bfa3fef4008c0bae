// T-SQL constructs the module uses, each checked for SQL Server's result:
// tables of (statement, rows expected) over small tables made natively.

#include "platform/db/Error.h"
#include "tests/sqlite/Fixture.h"

namespace db::sqlite::testing {
namespace {

// One statement and its expected rows in the form produced by the fixture's show().
struct Case {
    const char* tsql;
    const char* rows;
};

class TranslatorTest : public SqliteTest {
protected:
    // The tables are made natively so that columns carry the DATETEXT type and the TSQL collation
    // the translator depends on; the rows include a trailing space ('Second '), NULL remark and
    // qty values, a time of 23:59:59.997 and an embedded quote ('it''s').
    void SetUp() override {
        db.executeNative(R"(
            CREATE TABLE hdr (id INTEGER PRIMARY KEY, no VARCHAR(20) COLLATE TSQL, dt DATETEXT, shop INT,
                              qty NUMERIC(18,3), rate FLOAT, flag BIT, remark VARCHAR(50) COLLATE TSQL);
            INSERT INTO hdr VALUES
                (1, 'SD1',  '2026-12-10 10:00:00.000', 1, 12,    1.5,  1, 'first'),
                (2, 'SD2',  '2026-12-11 00:00:00.000', 2, 2.5,   0.25, 0, 'Second '),
                (3, 'SD10', '2026-12-11 15:30:00.000', 1, 0.125, NULL, 0, NULL),
                (4, 'XX7',  '2025-01-31 23:59:59.997', 3, NULL,  2,    1, 'it''s');
            CREATE TABLE det (hid INT, item INT, qty NUMERIC(18,3), code VARCHAR(10) COLLATE TSQL);
            INSERT INTO det VALUES (1, 10, 1.5, 'a'), (1, 11, 2.25, 'B'), (2, 10, 4, 'A '), (3, 12, 0.001, 'c');
            CREATE TABLE shop (shopid INT, shopname VARCHAR(30) COLLATE TSQL, active BIT, dept INT);
            INSERT INTO shop VALUES (1, 'North', 1, 1), (2, 'south', 1, 1), (3, 'East', 0, 2);
        )");
    }

    // Each case runs on its own: an Error is reported as that case's failure and the loop goes on,
    // and a wrong result also shows the translated SQL.
    void check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            try {
                EXPECT_EQ(rows(c.tsql), c.rows) << c.tsql << "\n  as: " << db.translate(c.tsql);
            } catch (const Error& e) {
                ADD_FAILURE() << c.tsql << "\n  failed: " << e.description();
            }
        }
    }
};

// Plus concatenates only when both sides are text; one numeric side makes '1' + 1 a number (2).
// NUMERIC columns come back as doubles (3.5d), and integer division truncates while % keeps the
// dividend's sign (-7 % 3 is -1).
TEST_F(TranslatorTest, PlusConcatenatesTextsAndAddsNumbers) {
    check({
        {"select 'ab' + 'cd'", "'abcd'"},
        {"select no + '-' + remark from hdr where id = 1", "'SD1-first'"},
        {"select no + remark from hdr where id = 3", "NULL"},
        {"select '1' + 1", "2"},
        {"select 1 + '1'", "2"},
        {"select shop + '10' from hdr where id = 1", "11"},
        {"select qty + 1 from hdr where id = 2", "3.5d"},
        {"select 'abc' + NULL", "NULL"},
        {"select id + shop from hdr where id = 2", "4"},
        {"select '1.5' + 1.25", "2.75d"},
        {"select 7 / 2, 7 % 3, -7 % 3, 7.0 / 2", "3, 1, -1, 3.5d"},
        {"select qty / 2 from hdr where id = 1", "6d"},
        {"select qty * 2 - 1 from hdr where id = 2", "4d"},
    });
}

// The fixture clock reads 2026-12-11 11:00, so rows 1, 2 and 4 are earlier and row 1 (10:00 the
// day before) is 25 hours back.
TEST_F(TranslatorTest, GetdateIsTheStatementClock) {
    check({
        {"select getdate()", "#2026-12-11 11:00:00.000#"},
        {"select count(*) from hdr where dt < getdate()", "3"},
        {"select datediff(hh, dt, getdate()) from hdr where id = 1", "25"},
    });
}

// The result takes the first argument's type: a NUMERIC column with 0 gives 0d, and a text column
// with 0 gives the text '0', which isnumeric accepts.
TEST_F(TranslatorTest, IsnullKeepsTheFirstType) {
    check({
        {"select isnull(remark, 'none') from hdr order by id", "'first' | 'Second ' | 'none' | 'it's'"},
        {"select isnull(qty, 0) from hdr where id = 4", "0d"},
        {"select isnull(max(id), 0) from hdr where id > 10", "0"},
        {"select isnull(remark, 0) from hdr where id = 3", "'0'"},
        {"select isnumeric(isnull(remark, 0)) from hdr where id = 3", "1"},
        {"select coalesce(remark, no) from hdr where id = 3", "'SD10'"},
    });
}

// Conversion to varchar keeps a NUMERIC column's three decimals ('12.000'); casts to numeric round
// half away from zero (2.0005 to 2.001, -2.5 to -3), while conversion to int truncates toward zero
// (-12.9 to -12). The 1 = 0 case passes because convert is never evaluated when no row qualifies.
TEST_F(TranslatorTest, ConvertAndCast) {
    check({
        {"select convert(varchar, 12)", "'12'"},
        {"select convert(varchar, qty) from hdr where id = 1", "'12.000'"},
        {"select convert(varchar, qty) from hdr where id = 3", "'0.125'"},
        {"select cast(cast(qty as numeric(18,3)) as varchar(20)) from hdr where id = 1", "'12.000'"},
        {"select cast(cast(2.0005 as numeric(18,3)) as varchar(20))", "'2.001'"},
        {"select cast(cast(rate as numeric(18,3)) as varchar(20)) from hdr where id = 2", "'0.250'"},
        {"select cast(-2.5 as numeric(18,0)), cast(2.5 as numeric(18,0))", "-3d, 3d"},
        {"select cast(qty as numeric(18,1)) from hdr where id = 2", "2.5d"},
        {"select cast(cast((qty + 1) as numeric(18,3)) as varchar(20)) from hdr where id = 3", "'1.125'"},
        {"select convert(int, '12'), convert(int, ' 7 '), convert(int, 12.9), convert(int, -12.9)", "12, 7, 12, -12"},
        {"select convert(int, no) from hdr where id = 1 and 1 = 0", ""},
        {"select convert(varchar, 1.50)", "'1.50'"},
        {"select convert(varchar(3), 'abcdef')", "'abc'"},
        {"select convert(varchar(10), dt, 103) from hdr where id = 1", "'10/12/2026'"},
        {"select convert(varchar, dt, 112) from hdr where id = 2", "'20261211'"},
        {"select convert(varchar, dt) from hdr where id = 3", "'Dec 11 2026  3:30PM'"},
        {"select convert(varchar, rate) from hdr where id = 1", "'1.5'"},
        {"select cast('20261211' as datetime)", "#2026-12-11 00:00:00.000#"},
        {"select convert(float, '1e2')", "100d"},
        {"select cast(flag as int) from hdr where id = 1", "1"},
        {"select convert(varchar, id) + '/' + no from hdr where id = 2", "'2/SD2'"},
    });
}

// 0 as a date is 1900-01-01, which is why the day count from 0 to row 2 matches the count from row
// 3 back to '19000101' with the sign flipped.
TEST_F(TranslatorTest, DatediffCountsBoundaries) {
    check({
        {"select datediff(hh, '20261211 03:59', '20261211 04:01')", "1"},
        {"select datediff(mi, '2026-12-11 04:00:59', '2026-12-11 04:01:00')", "1"},
        {"select datediff(dd, 0, dt) from hdr where id = 2", "46365"},
        {"select datediff(dd, dt, '19000101') from hdr where id = 3", "-46365"},
        {"select DATEDIFF(day, '2026/12/10', dt) from hdr where id = 2", "1"},
        {"select datediff(yy, dt, '20260101') from hdr where id = 4", "1"},
        {"select datediff(hh, dt, getdate()) from hdr order by id", "25 | 11 | -4 | 16284"},
    });
}

// Month steps clamp to month end and keep the time (31 January 23:59:59.997 becomes 28 February at
// the same time); adding a number to a date column adds days.
TEST_F(TranslatorTest, Dateadd) {
    check({
        {"select dateadd(dd, 1, dt) from hdr where id = 4", "#2025-02-01 23:59:59.997#"},
        {"select dateadd(dd, datediff(dd, dt, '19000101'), dt) from hdr where id = 3", "#1900-01-01 15:30:00.000#"},
        {"select dateadd(dd, -1, '20260301')", "#2026-02-28 00:00:00.000#"},
        {"select dateadd(mm, 1, dt) from hdr where id = 4", "#2025-02-28 23:59:59.997#"},
        {"select dateadd(hh, 2, getdate())", "#2026-12-11 13:00:00.000#"},
        {"select dt + 1 from hdr where id = 1", "#2026-12-11 10:00:00.000#"},
    });
}

// len ignores trailing spaces but counts leading ones, so 'Second ' is 6. A substring window
// starting at 0 covers only the first character, and one starting at -1 with length 2 covers none.
// A negative replicate count gives NULL, and charindex and replace match case-insensitively here.
TEST_F(TranslatorTest, TextFunctions) {
    check({
        {"select RIGHT('abcdef', 3), right('ab', 5), right('ab', 0)", "'def', 'ab', ''"},
        {"select left('abcdef', 2), left(no, 2) from hdr where id = 3", "'ab', 'SD'"},
        {"select right(no, len(no) - 2) from hdr where id = 3", "'10'"},
        {"select len('abc  '), len('  abc'), len(''), len(remark) from hdr where id = 2", "3, 5, 0, 6"},
        {"select len(12345)", "5"},
        {"select substring('abcdef', 2, 3), substring('abc', 0, 2), substring('abc', -1, 2), substring('abc', 3, 9)",
         "'bcd', 'a', '', 'c'"},
        {"select REPLICATE('ab', 3), replicate('x', 0), replicate('x', -1)", "'ababab', '', NULL"},
        {"select upper(remark), lower(no) from hdr where id = 1", "'FIRST', 'sd1'"},
        {"select '[' + ltrim('  a ') + ']', '[' + rtrim('  a  ') + ']'", "'[a ]', '[  a]'"},
        {"select ltrim(rtrim(upper(remark))) from hdr where id = 2", "'SECOND'"},
        {"select charindex('d', 'abcd'), charindex('X', 'abcx'), replace('aXbx', 'x', '-')", "4, 4, 'a-b-'"},
    });
}

// Lone '$', '.', '+' and '-' count as numeric, while empty text, a space, a lone 'e' and NULL do
// not.
TEST_F(TranslatorTest, Isnumeric) {
    check({
        {"select isnumeric('12'), isnumeric(' 12 '), isnumeric('1e5'), isnumeric('$'), isnumeric('.')",
         "1, 1, 1, 1, 1"},
        {"select isnumeric('+'), isnumeric('-'), isnumeric(''), isnumeric(' '), isnumeric('e'), isnumeric('abc')",
         "1, 1, 0, 0, 0, 0"},
        {"select isnumeric(qty), isnumeric(NULL) from hdr where id = 1", "1, 0"},
        {"select id from hdr where isnumeric(right(no, len(no) - 2)) = 1 order by id", "1 | 2 | 3 | 4"}
        ,{"select id from hdr where isnumeric(substring(no, 1, 2)) = 1", ""},
    });
}

// The simple CASE matches 'sd1' to 'SD1' through the collation. 'A ' equals 'a' when case and
// trailing spaces are ignored, so the distinct count over a, B, 'A ' and c is 3.
TEST_F(TranslatorTest, CaseTopDistinct) {
    check({
        {"select case flag when 1 then 'Yes' when 0 then 'No' end from hdr order by id",
         "'Yes' | 'No' | 'No' | 'Yes'"},
        {"select case when qty > 1 then 'big' else 'small' end from hdr where id in (1, 3) order by id",
         "'big' | 'small'"},
        {"select case no when 'sd1' then 1 else 0 end from hdr where id = 1", "1"},
        {"select case flag when 0 then 'No' else 'Yes' end as confirmed from hdr where id = 4", "'Yes'"},
        {"select top 2 id from hdr order by id desc", "4 | 3"},
        {"select top 1 no from hdr where shop = 1 order by no", "'SD1'"},
        {"select distinct(shop) from hdr order by shop", "1 | 2 | 3"},
        {"select distinct code from det where code in ('a', 'A') order by code", "'a'"},
        {"select count(distinct code) from det", "3"},
    });
}

// Text compared with a date column is read as a date, and text compared with a number is read as a
// number (' 3 ' finds shop 3). Text comparisons ignore case and trailing spaces, so SD1 and SD10
// sort before 'sd2' but SD2 does not.
TEST_F(TranslatorTest, ComparisonsFollowTypes) {
    check({
        {"select id from hdr where dt > '20261211' order by id", "3"},
        {"select id from hdr where dt >= '2026/12/11' order by id", "2 | 3"},
        {"select id from hdr where dt < '20261211 00:00:01' order by id", "1 | 2 | 4"},
        {"select id from hdr where dt between '20261210' and '20261211' order by id", "1 | 2"},
        {"select id from hdr where id = '2'", "2"},
        {"select id from hdr where shop = ' 3 '", "4"},
        {"select id from hdr where '1' = shop order by id", "1 | 3"},
        {"select id from hdr where qty > '2.4' order by id", "1 | 2"},
        {"select id from hdr where no = 'sd1'", "1"},
        {"select id from hdr where remark = 'SECOND'", "2"},
        {"select id from hdr where ltrim(rtrim(upper(remark))) = 'second'", "2"},
        {"select id from hdr where upper(no) = 'sd2  '", "2"},
        {"select id from hdr where no in ('sd1', 'SD2') order by id", "1 | 2"},
        {"select id from hdr where no < 'sd2' order by id", "1 | 3"},
        {"select id from hdr where remark = 'it''s'", "4"},
        {"select id from hdr where remark like 'f%'", "1"},
        {"select id from hdr where remark like '%D' order by id", "2"},
        {"select id from hdr where no like 'SD_' order by id", "1 | 2"},
        {"select id from hdr where no not like 'sd%'", "4"},
        {"select id from hdr where no like '[sx]D1%' order by id", "1 | 3"},
        {"select id from hdr where remark is null", "3"},
        {"select id from hdr where qty is not null and rate is null", "3"},
        {"select id from hdr where not (id > 1)", "1"},
        {"select id from hdr where id <> 1 and id != 2 and (id = 3 or id = 4) order by id", "3 | 4"},
        {"select id from hdr where id !> 1", "1"},
    });
}

// Grouping merges 'a' with 'A ', so code 'a' counts 2 and min/max of hid 1 are 'a' and 'B' by
// case-insensitive order. The sum is 1.5 + 2.25 + 4 + 0.001 = 7.751; avg over the integer item
// truncates (43 / 4 is 10), while avg over qty gives 7.751 / 4 = 1.93775.
TEST_F(TranslatorTest, JoinsSubqueriesAndGrouping) {
    check({
        {"select h.id, s.shopname from hdr h, shop s where h.shop = s.shopid and s.active = 1 order by h.id",
         "1, 'North' | 2, 'south' | 3, 'North'"},
        {"select a.id, b.shopname from hdr as a inner join shop as b on a.shop = b.shopid where b.dept = 2", "4, 'East'"},
        {"select h.id, d.item from hdr h left outer join det d on d.hid = h.id where h.id > 2 order by h.id",
         "3, 12 | 4, NULL"},
        {"select * from shop where shopid = 2", "2, 'south', True, 1"},
        {"select s.* from shop s where shopid = 3", "3, 'East', False, 2"},
        {"select id from hdr where shop in (select shopid from shop where dept = 1) order by id", "1 | 2 | 3"},
        {"select id from hdr where shop not in (select shopid from shop where active = 1)", "4"},
        {"select id from hdr h where exists (select 1 from det where hid = h.id) order by id", "1 | 2 | 3"},
        {"select id from hdr where id = (select max(hid) from det)", "3"},
        {"select hid, sum(qty), count(*), min(code), max(code) from det group by hid having sum(qty) > 1 order by hid",
         "1, 3.75d, 2, 'a', 'B' | 2, 4d, 1, 'A ', 'A '"},
        {"select code, count(*) from det group by code order by code", "'a', 2 | 'B', 1 | 'c', 1"},
        {"select sum(qty) from det", "7.751d"},
        {"select avg(item), avg(qty) from det", "10, 1.93775d"},
        {"select b.SerialNo, SUM(b.qty) qty from (select code SerialNo, sum(qty) qty from det group by code) b "
         "group by b.SerialNo having sum(b.qty) > 2 order by b.SerialNo asc",
         "'a', 5.5d | 'B', 2.25d"},
        {"select x from (select item x from det where hid = 1 union all select - item from det where hid = 3) a "
         "order by x",
         "-12 | 10 | 11"},
        {"select count(*) from (select code from det where hid = 1 union select code from det where hid = 2) u", "2"},
        {"select count(*) from (select code from det where hid = 1 union all select code from det where hid = 2) u", "3"},
        {"select [id], [no] from [hdr] where [id] = 1", "1, 'SD1'"},
        {"select id Identifier, no AS Number from hdr where id = 1", "1, 'SD1'"},
    });
}

// TOP binds to its own select, so only the first union branch is limited. The right join counts 4
// because shop 1 matches two headers and shops 2 and 3 one each. round halves away from zero, and
// round(0.125, 1) is 0.1.
TEST_F(TranslatorTest, MoreQueryShapes) {
    check({
        {"select id from hdr where remark in (select 'FIRST')", "1"},
        {"select id from hdr where no not in (select upper(code) from det where code is not null) and id < 3 "
         "order by id",
         "1 | 2"},
        {"select (select count(*) from det where hid = h.id) from hdr h order by h.id", "2 | 1 | 1 | 0"},
        {"select convert(varchar, (select max(qty) from det))", "'4.000'"},
        {"select * from (select top 1 id from hdr order by id desc) a union all select * from (select top 1 id from "
         "hdr order by id) b",
         "4 | 1"},
        {"select top 1 id from hdr where flag = 1 union all select id from hdr where id = 2", "1 | 2"},
        {"select x = no from hdr where id = 2", "'SD2'"},
        {"select no 'Number' from hdr where id = 2", "'SD2'"},
        {"select h.id from hdr h cross join shop s where s.shopid = 3 and h.id < 3 order by h.id", "1 | 2"},
        {"select count(*) from hdr h right outer join shop s on s.shopid = h.shop", "4"},
        {"select id from hdr with (nolock) where id = 1", "1"},
        {"select id from dbo.hdr where id = 1 -- a comment\n", "1"},
        {"select /* why */ id from hdr where id = 1;", "1"},
        {"select N'abc' + 'd'", "'abcd'"},
        {"select upper('\xC3\xA9t\xC3\xA9'), lower('\xC3\x89T\xC3\x89')", "'\xC3\x89T\xC3\x89', '\xC3\xA9t\xC3\xA9'"},
        {"select id from hdr where remark = '\xC3\x89' or no = 'sd1 '", "1"},
        {"select year(dt), month(dt), day(dt), datepart(hh, dt) from hdr where id = 3", "2026, 12, 11, 15"},
        {"select round(2.345, 2), round(-2.345, 2), round(qty, 1) from hdr where id = 3", "2.35d, -2.35d, 0.1d"},
        {"select abs(-3), abs(shop - 5) from hdr where id = 1", "3, 4"},
        {"select nullif(no, 'sd1') from hdr where id = 1", "NULL"},
        {"select space(3) + 'x'", "'   x'"},
        {"select cast(flag as varchar) + cast(id as varchar(5)) from hdr where id = 4", "'14'"},
        {"select convert(char(5), 'ab') + '|'", "'ab   |'"},
        {"select cast(dt as date) from hdr where id = 3", "#2026-12-11 00:00:00.000#"},
        {"select cast('12.5' as float) * 2", "25d"},
        {"select id from hdr where qty between 1 and '3' order by id", "2"},
        {"select id from hdr where no between 'sd1' and 'SD2' order by id", "1 | 2 | 3"},
    });
}

TEST_F(TranslatorTest, ViewColumnsAreTypedFromTheirDefinition) {
    // Expression columns of a view have no declared type in SQLite; the
    // definition says what they are (here a numeric sum and a date).
    db.executeNative(R"(
        CREATE VIEW vtot AS SELECT hid, SUM(d.qty) total, MAX(d.code) || '' tag, MIN(h.dt) first
        FROM det d JOIN hdr h ON h.id = d.hid GROUP BY hid;
    )");
    // hid 2 totals 4, formatted with the three NUMERIC decimals; hid 1 totals 1.5 + 2.25 = 3.75;
    // only hids 2 and 3 have an earliest date after 10 December at 12:00.
    check({
        {"select convert(varchar, total) from vtot where hid = 2", "'4.000'"},
        {"select total + 1, first from vtot where hid = 1", "4.75d, #2026-12-10 10:00:00.000#"},
        {"select hid from vtot where first > '20261210 12:00' order by hid", "2 | 3"},
    });
}

TEST_F(TranslatorTest, InsertFromSelectStoresColumnTypes) {
    // qty / 3 is 12 / 3 = 4 and is stored as 4, and the text date is stored in canonical form.
    db.execute("insert into hdr (id, no, dt, qty) select id + 10, no, '20261201', qty / 3 from hdr where id = 1", {});
    EXPECT_EQ(nativeRows("SELECT id, no, dt, qty FROM hdr WHERE id = 11"), "11, 'SD1', '2026-12-01 00:00:00.000', 4");
    // The stored types apply to the outer select, not to its derived table.
    db.execute("insert into hdr (id, dt, qty) select x.n, x.d, x.q from (select 2.5004 q, 12 n, '2026/12/02' d) x", {});
    // 2.5004 is rounded to the column's three decimals (2.500, read back as 2.5d) even though it
    // comes through a derived table with no declared types.
    EXPECT_EQ(nativeRows("SELECT id, dt, qty FROM hdr WHERE id = 12"), "12, '2026-12-02 00:00:00.000', 2.5d");
    db.execute("insert into det values (5, 13, 1.0006, 'z')", {});
    // A literal insert also rounds to the column scale: 1.0006 becomes 1.001.
    EXPECT_EQ(nativeRows("SELECT qty FROM det WHERE hid = 5"), "1.001d");
}

TEST_F(TranslatorTest, PendingListElapsedTime) {
    // Due yesterday, created at 10:00; package date today; the clock at 11:00.
    db.executeNative(R"(
        CREATE TABLE inv (IhDueDate DATETEXT, ihcreatedtime DATETEXT);
        CREATE TABLE pkg (PackageDate DATETEXT);
        INSERT INTO inv VALUES ('2026-12-10 00:00:00.000', '2026-12-01 10:00:00.000');
        INSERT INTO pkg VALUES ('2026-12-11 00:00:00.000');
    )");
    // Each side moves a time of day onto a date: dateadd by datediff(dd, t, '19000101') shifts t
    // to 1900-01-01 and keeps its time, then dateadd by datediff(dd, 0, date) moves that onto the
    // date. This gives 2026-12-10 10:00 against 2026-12-11 at the clock's time.
    const std::string elapsed =
        "select RIGHT(REPLICATE(' ',8) + convert(varchar,abs(DATEDIFF(hh,dateadd(dd,DATEDIFF(dd, 0, "
        "IhDueDate),dateadd(dd, datediff(dd,ihcreatedtime,'19000101'),ihcreatedtime)),"
        "dateadd(dd,DATEDIFF(dd, 0, PackageDate),dateadd(dd, datediff(dd,getdate(),'19000101'),getdate()))))),8) "
        "+' Hrs  '+"
        "RIGHT(REPLICATE(' ',2) + convert(varchar,abs(DATEDIFF(mi, dateadd(dd,DATEDIFF(dd, 0, "
        "IhDueDate),dateadd(dd, datediff(dd,ihcreatedtime,'19000101'),ihcreatedtime)),"
        "dateadd(dd,DATEDIFF(dd, 0, PackageDate),dateadd(dd, datediff(dd,getdate(),'19000101'),getdate()))))%60),2) "
        "+' Mts' ElapsedTime from inv, pkg";
    // 10:00 on the 10th to 11:00 on the 11th is 25 hour boundaries and 1500 minutes, and 1500 % 60
    // is 0; RIGHT of eight spaces plus '25' pads the hours to width 8.
    EXPECT_EQ(rows(elapsed), "'      25 Hrs   0 Mts'");
    now = at(2026, 12, 11, 9, 17, 30);
    // At 09:17:30 the hour count is 23 and the minute count is 23 * 60 + 17 = 1397, leaving 17
    // after % 60.
    EXPECT_EQ(rows(elapsed), "'      23 Hrs  17 Mts'");
    const ResultSet rs = db.query(elapsed, {});
    // The alias on the concatenation names the one result column.
    EXPECT_EQ(rs.columns, std::vector<std::string>{"ElapsedTime"});
}

TEST_F(TranslatorTest, DespatchNumberWithPrefix) {
    db.executeNative(R"(
        CREATE TABLE dh (dhGodownID INT, dhDespatchNo VARCHAR(20) COLLATE TSQL);
        INSERT INTO dh VALUES (1, 'GDN41'), (1, 'gdn9'), (1, 'GDNX5'), (1, 'GDN'), (1, 'ABC77'), (2, 'GDN99'),
                              (1, '123');
    )");
    // Builds the next-number query for a prefix: the digits after the prefix must be numeric and
    // the prefix compare goes through the collation, so 'gdn9' counts under 'GDN' while 'GDNX5'
    // and the bare 'GDN' do not.
    auto next = [&](const std::string& prefix, int godown) {
        const std::string l = std::to_string(prefix.size());
        const std::string sql =
            "Select isnull(max(convert(int,right(dhDespatchNo,len(dhDespatchNo)-" + l +
            "))),0) from dh where dhGodownID = " + std::to_string(godown) + " and len(dhDespatchNo)>len('" + prefix +
            "') and  isnumeric(isnull(right(dhDespatchNo,len(dhDespatchNo)-" + l + "),0)) =1 and " +
            "substring(dhDespatchNo,1,len('" + prefix + "'))='" + prefix + "'";
        return rows(sql);
    };
    // For godown 1 and GDN the candidates are 41 and 9, so the maximum is 41.
    EXPECT_EQ(next("GDN", 1), "41");
    EXPECT_EQ(next("GDN", 2), "99");
    EXPECT_EQ(next("ABC", 1), "77");
    // No row matches, so isnull turns the empty max into 0.
    EXPECT_EQ(next("ZZ", 1), "0");
    // An empty prefix leaves each whole number as the suffix, and only '123' is numeric.
    EXPECT_EQ(next("", 1), "123");
}

TEST_F(TranslatorTest, WritesStoreCanonicalValues) {
    struct Write {
        const char* tsql;
        const char* stored;  // native read of hdr row 9
    } writes[] = {
        {"insert into hdr (id, no, dt, qty) values (9, 'N', '20261212', 1.23456)",
         "'2026-12-12 00:00:00.000', 1.235d, 'N'"},
        {"insert into hdr (id, no, dt, qty) values (9, 'N', '2026/12/13', '7')", "'2026-12-13 00:00:00.000', 7, 'N'"},
        {"insert into hdr (id, no, dt, qty) values (9, 5, getdate(), 2.0005)",
         "'2026-12-11 11:00:00.000', 2.001d, '5'"},
        {"insert into hdr (id, no, dt, qty) values (9, 'N', '13/12/2026', 0)", "'2026-12-13 00:00:00.000', 0, 'N'"},
    };
    for (const auto& w : writes) {
        // Row 9 is deleted before each write so its primary key is free again.
        db.execute("delete from hdr where id = 9", {});
        db.execute(w.tsql, {});
        // Each write stores canonical values: 1.23456 becomes 1.235, '7' becomes 7, the number 5
        // becomes the text '5', and '13/12/2026' reads day first.
        EXPECT_EQ(nativeRows("SELECT dt, qty, no FROM hdr WHERE id = 9"), w.stored) << w.tsql;
    }
    db.execute("update hdr set dt = getdate(), qty = qty / 3, remark = remark + '!' where id = 1", {});
    // qty 12 / 3 is stored as 4, and getdate() is stored as the fixture clock.
    EXPECT_EQ(nativeRows("SELECT dt, qty, remark FROM hdr WHERE id = 1"), "'2026-12-11 11:00:00.000', 4, 'first!'");
}

TEST_F(TranslatorTest, BoundValuesAreConvertedToTheColumnType) {
    const std::vector<vb::Variant> params{vb::Variant(9),   vb::Variant("N9"), vb::Variant("2026/12/13"),
                                          vb::Variant(1.0005), vb::Variant(2.5), vb::Variant(true)};
    // Bound values take the column type: 1.0005 rounds to 1.001, 2.5 into the INT shop column is
    // stored as 2, and true is stored as 1.
    db.execute("insert into hdr (id, no, dt, qty, shop, flag) values (?, ?, ?, ?, ?, ?)", params);
    EXPECT_EQ(nativeRows("SELECT dt, qty, shop, flag FROM hdr WHERE id = 9"), "'2026-12-13 00:00:00.000', 1.001d, 2, 1");
    const std::vector<vb::Variant> date{vb::Variant(at(2026, 12, 1, 8, 30))};
    // A date parameter compares as a date; only row 4 (2025) is before 1 December 08:30.
    EXPECT_EQ(rows("select id from hdr where dt < ? order by id", date), "4");
    const std::vector<vb::Variant> text{vb::Variant("20261211")};
    // A text parameter against a date column is read as a date, so 3 and the newly inserted row 9
    // are later than 11 December.
    EXPECT_EQ(rows("select id from hdr where dt > ? order by id", text), "3 | 9");
    const std::vector<vb::Variant> code{vb::Variant("sd10 ")};
    EXPECT_EQ(rows("select id from hdr where no = ?", code), "3");
    const std::vector<vb::Variant> two{vb::Variant(1), vb::Variant("sd1")};
    EXPECT_EQ(rows("select h.id from hdr h where h.id = ? and h.no = ?", two), "1");
    const std::vector<vb::Variant> numbers{vb::Variant(2), vb::Variant("3")};
    // With a number on one side the text '3' is added (5), while two text parameters are
    // concatenated ('23').
    EXPECT_EQ(rows("select ? + ?", numbers), "5");
    const std::vector<vb::Variant> texts{vb::Variant("2"), vb::Variant("3")};
    EXPECT_EQ(rows("select ? + ?", texts), "'23'");
}

// Each failure must surface as an Error with kErrCommand whose description contains the given
// text; a statement that returns without an error fails the case.
TEST_F(TranslatorTest, RuntimeErrorsAsSqlServerRaisesThem) {
    struct Failure {
        const char* tsql;
        const char* message;
    } failures[] = {
        {"select convert(int, 'abc')", "Conversion failed when converting the varchar value 'abc' to data type int."},
        {"select convert(int, no) from hdr", "Conversion failed when converting the varchar value 'SD1'"},
        {"select convert(int, '12.5')", "Conversion failed"},
        {"select 'x' + 1", "Conversion failed when converting the varchar value 'x' to data type int."},
        {"select no + 1 from hdr", "Conversion failed"},
        {"select right('abc', -1)", "Invalid length parameter passed to the right function."},
        {"select substring('abc', 1, -1)", "Invalid length parameter passed to the substring function."},
        {"select id / 0 from hdr", "Divide by zero error encountered."},
        {"select cast(12345.5 as numeric(4,1))", "Arithmetic overflow"},
        {"select cast('abc' as datetime)", "Conversion failed when converting date and/or time"},
        {"select id from hdr where dt > 'tomorrow'", "Conversion failed when converting date and/or time"},
        {"insert into hdr (id, no) values (9, 'a string far too long for it')", "String or binary data would be truncated."},
    };
    for (const auto& f : failures) {
        try {
            db.query(f.tsql, {});
            ADD_FAILURE() << "no error for " << f.tsql << "\n  as: " << db.translate(f.tsql);
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), kErrCommand) << f.tsql;
            EXPECT_NE(e.description().find(f.message), std::string::npos) << f.tsql << ": " << e.description();
        }
    }
}

// Each refused construct must raise kErrUnsupportedSql with the exact description "Unsupported
// T-SQL construct: " followed by the construct's name.
TEST_F(TranslatorTest, UnknownConstructsAreRefused) {
    struct Refusal {
        const char* tsql;
        const char* construct;
    } refusals[] = {
        {"select soundex(no) from hdr", "function soundex"},
        {"exec spSomething 1", "statement EXEC"},
        {"select @@rowcount", "variable @@rowcount"},
        {"declare @x int", "statement DECLARE"},
        {"select top 10 percent id from hdr", "TOP ... PERCENT"},
        {"select id from hdr; select no from hdr", "several statements in one batch"},
        {"select id into #t from hdr", "SELECT ... INTO"},
        {"update hdr set qty = 1 from hdr h join det d on d.hid = h.id", "UPDATE ... FROM"},
        {"select datename(dw, dt) from hdr", "function datename"},
        {"select datediff(fortnight, dt, dt) from hdr", "date part fortnight"},
        {"select id from hdr where no like 'a!%' escape '!'", "LIKE ... ESCAPE"},
        {"select row_number() over (order by id) from hdr", "window function row_number() OVER"},
        {"select convert(xml, no) from hdr", "conversion to xml"},
        {"select id & 1 from hdr", "bitwise operator &"},
        {"with x as (select 1 a) select a from x", "statement WITH"},
        {"select no collate Latin1_General_BIN from hdr", "COLLATE"},
    };
    for (const auto& r : refusals) {
        try {
            db.query(r.tsql, {});
            ADD_FAILURE() << "not refused: " << r.tsql;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), kErrUnsupportedSql) << r.tsql << ": " << e.description();
            EXPECT_EQ(e.description(), std::string("Unsupported T-SQL construct: ") + r.construct) << r.tsql;
        }
    }
}

// Malformed statements must raise kErrCommand, not be accepted.
TEST_F(TranslatorTest, SyntaxErrors) {
    for (const char* bad : {"select from hdr", "select id from", "select 'abc", "select (1", "select id hdr where"}) {
        try {
            db.query(bad, {});
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), kErrCommand) << bad;
        }
    }
}

/// A statement nested `depth` times by one construct.
struct Nested {
    // Names the construct for the trace of a failing case.
    const char* what;
    // Builds a statement with the construct nested to the given depth.
    std::string (*build)(int depth);
};

// Returns an empty string when times is zero or negative.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Every builder wraps the innermost value n times, so a depth maps directly to how deeply the
// translator must recurse.
const Nested kNested[] = {
    {"parentheses", [](int n) { return "select " + repeat("(", n) + "1" + repeat(")", n) + " as v"; }},
    {"added terms", [](int n) { return "select 1" + repeat(" + 1", n) + " as v"; }},
    {"multiplied terms", [](int n) { return "select 1" + repeat(" * 1", n) + " as v"; }},
    {"concatenated texts", [](int n) { return "select 'a'" + repeat(" + 'a'", n) + " as v"; }},
    {"signs", [](int n) { return "select " + repeat("- ", n) + "1 as v"; }},
    {"NOT", [](int n) { return "select count(*) as v from hdr where " + repeat("not ", n) + "id = 0"; }},
    {"functions", [](int n) { return "select " + repeat("abs(", n) + "1" + repeat(")", n) + " as v"; }},
    {"CASE", [](int n) { return "select " + repeat("case when 1 = 1 then ", n) + "1" + repeat(" end", n) + " as v"; }},
    {"subqueries", [](int n) { return "select " + repeat("(select ", n) + "1" + repeat(")", n) + " as v"; }},
    {"IN subqueries",
     [](int n) { return "select count(*) as v from hdr where id in " + repeat("(select id from hdr where id in ", n) +
                        "(1)" + repeat(")", n); }},
};

// Ten levels must translate, while 300 and 10000 must both be refused with the same fixed
// kErrCommand message; 10000 checks that a depth far past the limit still yields that error.
TEST_F(TranslatorTest, DeepNestingIsRefusedWithAClearErrorAndNeverCrashes) {
    for (const Nested& n : kNested) {
        SCOPED_TRACE(n.what);
        // Ten levels are an ordinary statement.
        EXPECT_NO_THROW(db.translate(n.build(10)));
        for (int depth : {300, 10000}) {
            try {
                db.translate(n.build(depth));
                ADD_FAILURE() << "accepted at depth " << depth;
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), kErrCommand);
                EXPECT_EQ(e.description(),
                          "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up "
                          "into smaller queries.");
            }
        }
    }
}

// A second translate of the same text must return identical SQL, and the translation attaches
// COLLATE TSQL to the comparison with the literal.
TEST_F(TranslatorTest, TranslationsAreCachedPerText) {
    const std::string tsql = "select id from hdr where no = 'SD1'";
    EXPECT_EQ(rows(tsql), "1");
    const std::string first = db.translate(tsql);
    EXPECT_NE(first.find("COLLATE TSQL"), std::string::npos) << first;
    EXPECT_EQ(db.translate(tsql), first);
    EXPECT_EQ(rows(tsql), "1");
}

// The replacement clock returns a time one second later on each call, so any second read within
// one statement would make more than one distinct value.
TEST_F(TranslatorTest, ClockIsReadOncePerStatement) {
    int reads = 0;
    db.setClock([&] {
        ++reads;
        return at(2026, 12, 11, 11, 0, reads);  // a second later on every read
    });
    // Four rows, one value.
    EXPECT_EQ(rows("select count(distinct convert(varchar, getdate(), 121)) from hdr, det"), "1");
    // The cross join of hdr and det has 16 rows, yet the clock was read once.
    EXPECT_EQ(reads, 1);
    rows("select getdate() from hdr");
    EXPECT_EQ(reads, 2);
    // A statement without getdate() must not read the clock at all.
    rows("select id from hdr");  // no getdate(): no read
    EXPECT_EQ(reads, 2);
}

TEST_F(TranslatorTest, ResultColumnTypesAndNames) {
    const ResultSet rs = db.query(
        "select id, no, dt, qty, flag, convert(varchar, qty) txt, count(*) over_all, dateadd(dd, 1, dt) "
        "from hdr where id = 1 group by id, no, dt, qty, flag",
        {});
    // Names come from the columns or their aliases, and an unaliased expression has an empty name.
    EXPECT_EQ(rs.columns, (std::vector<std::string>{"id", "no", "dt", "qty", "flag", "txt", "over_all", ""}));
    // Column types carry through: the NUMERIC qty comes back as a double (12d), the BIT flag as a
    // Boolean, and the dateadd result as a date.
    EXPECT_EQ(show(rs), "1, 'SD1', #2026-12-10 10:00:00.000#, 12d, True, '12.000', 1, #2026-12-11 10:00:00.000#");
}

}  // namespace
}  // namespace db::sqlite::testing
