-- The seven tables of wlbj.db. Declared types keep the report definitions' types:
-- char(n) holds at most n bytes of code page 936, date is ISO text "yyyy-mm-dd",
-- decimal(18,s) has s digits after the point, identities are generated on insert.
-- 用户.密码 holds an Argon2id hash string (at most 127 bytes), never a clear password.

create table 收入支出明细表 (
  编号 integer primary key autoincrement,
  日期 date,
  凭证字号 char(50),
  当日序号 integer,
  账户 char(50),
  摘要 char(50),
  借方金额 decimal(18,2),
  贷方金额 decimal(18,2),
  方向 char(2),
  余额 decimal(18,2),
  经手人 char(50),
  结算方式 char(50),
  结算号 char(50),
  结算日期 date,
  对方单位 char(100),
  制单人 char(30),
  类别 char(4),
  勾对 char(1),
  勾对日期 date
);

create table 银行对账单 (
  编号 integer primary key autoincrement,
  日期 date,
  勾对 char(1),
  银行借方 decimal(18,2),
  银行贷方 decimal(18,2),
  结算方式 char(50),
  结算号 char(50),
  结算日期 date,
  勾对日期 date,
  摘要 char(50)
);

create table 用户 (
  编号 char(50) not null primary key,
  姓名 char(50),
  密码 char(128)
);

create table 人员资料 (
  编号 char(50) not null primary key,
  姓名 char(50),
  所属部门 char(50),
  办公电话 char(50),
  住址 char(50)
);

create table 往来单位 (
  序号 char(50) not null primary key,
  地区 char(50),
  单位名称 char(50),
  联系电话 char(50),
  地址 char(50),
  联系人 char(50),
  开户银行 char(50),
  账号 char(50),
  备注 char(50)
);

create table 结算方式 (
  结算方式 char(20) not null primary key
);

create table 银行资料 (
  开户行名称 char(50) not null primary key,
  账号 char(50),
  对应账号 char(50),
  联系电话 char(50),
  地址 char(50)
);
