-- SPDX-License-Identifier: GPL-3.0-or-later
-- A school's shared answer log for Tallimo, on PostgreSQL.
--
-- Makes, in the database it runs in:
--   * the group roles tallimo_pupils and tallimo_teachers (neither can log
--     in; teachers are pupils too), made only where the server lacks them;
--   * the answer log's tables, the same layout the program's own migrations
--     make, at log version 4;
--   * the privileges each group needs and nothing more: the pupils' computers
--     add answers and read the list of pupils; the teachers also read and
--     delete answers and add, rename and remove pupils. No one else may
--     connect to the database.
--
-- Run it once, as a superuser, against an empty database; running it again
-- changes nothing and puts the privileges back as they are written here:
--
--     createdb tallimo
--     psql -d tallimo -f /usr/share/tallimo/school-database.sql
--
-- Then make a login role for the class computers and one for each teacher:
--
--     CREATE ROLE class4 LOGIN PASSWORD '...' IN ROLE tallimo_pupils;
--     CREATE ROLE teacher_smith LOGIN PASSWORD '...' IN ROLE tallimo_teachers;
--
-- Tallimo never stores a password: each account that runs it gives its own
-- through libpq, in ~/.pgpass (mode 0600, a line
-- school-server.example:5432:tallimo:class4:PASSWORD) or a service file, or
-- logs in without one by peer or certificate authentication.

\set ON_ERROR_STOP on

BEGIN;

-- Roles belong to the whole server, and two databases may be set up at once:
-- a role another run made in the meantime is taken as it is.
DO $$
BEGIN
    BEGIN
        CREATE ROLE tallimo_pupils NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL;
    END;
    BEGIN
        CREATE ROLE tallimo_teachers NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL;
    END;
    IF NOT pg_has_role('tallimo_teachers', 'tallimo_pupils', 'MEMBER') THEN
        BEGIN
            GRANT tallimo_pupils TO tallimo_teachers;
        EXCEPTION WHEN unique_violation THEN
            NULL;
        END;
    END IF;
END
$$;

CREATE TABLE IF NOT EXISTS pupils (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS answers (answered_at BIGINT NOT NULL, operation INTEGER NOT NULL,
    level INTEGER NOT NULL, question TEXT NOT NULL, chosen TEXT NOT NULL,
    "right" INTEGER NOT NULL, seconds DOUBLE PRECISION NOT NULL,
    attempt INTEGER NOT NULL DEFAULT 1, pupil BIGINT REFERENCES pupils (id), answer_id TEXT,
    sent INTEGER NOT NULL DEFAULT 1);
CREATE INDEX IF NOT EXISTS answers_by_time ON answers (answered_at);
CREATE INDEX IF NOT EXISTS answers_by_pupil ON answers (pupil, answered_at);
CREATE INDEX IF NOT EXISTS answers_tallied_by_pupil
    ON answers (pupil, operation, level, "right", answered_at);
CREATE UNIQUE INDEX IF NOT EXISTS answers_by_id ON answers (answer_id);
CREATE INDEX IF NOT EXISTS answers_waiting ON answers (sent) WHERE sent = 0;
CREATE TABLE IF NOT EXISTS log_version (version INTEGER NOT NULL);
INSERT INTO log_version (version) SELECT 4 WHERE NOT EXISTS (SELECT 1 FROM log_version);

-- The program reads the layout from this table; a database that holds
-- another version is not one these tables were just made in.
DO $$
BEGIN
    IF (SELECT count(*) FROM log_version) <> 1 OR (SELECT version FROM log_version) <> 4 THEN
        RAISE EXCEPTION 'this database holds an answer log of another version; '
            'run the script against an empty database';
    END IF;
END
$$;

-- Only the groups get in: every role may connect to a new database and use
-- its schema public until that is taken from PUBLIC. The database's owner
-- and the superusers keep every privilege.
DO $$
BEGIN
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO tallimo_pupils', current_database());
END
$$;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO tallimo_pupils;

-- Whatever an earlier run or an admin granted on the tables is taken back,
-- so that the groups hold exactly what follows.
REVOKE ALL ON pupils, answers, log_version FROM PUBLIC, tallimo_pupils, tallimo_teachers;
REVOKE ALL ON SEQUENCE pupils_id_seq FROM PUBLIC, tallimo_pupils, tallimo_teachers;

-- The class computers send answers and pick a pupil from the list. Answers
-- go in as INSERT ... SELECT ... FROM pupils WHERE id = ... (a pupil the
-- teacher removed gets none) ... ON CONFLICT DO NOTHING: the answer's id is
-- the table's one unique key, so an answer sent twice counts once, and
-- naming no key needs no right to read the answers.
GRANT SELECT ON pupils, log_version TO tallimo_pupils;
GRANT INSERT ON answers TO tallimo_pupils;

-- The teachers see the whole class, take answers away with a pupil or on a
-- fresh start, and keep the list of pupils; as members of tallimo_pupils
-- they send answers too.
GRANT SELECT, DELETE ON answers TO tallimo_teachers;
GRANT SELECT, INSERT, UPDATE, DELETE ON pupils TO tallimo_teachers;
GRANT USAGE, SELECT ON SEQUENCE pupils_id_seq TO tallimo_teachers;

COMMIT;
