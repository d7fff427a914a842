#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a school's answer log with scripts/school-database.sql in a database
# of its own on the test cluster, and checks, as a login of each group, that
# the server lets each role do what Tallimo needs and refuses the rest: the
# class computers must never read the class's answers or change anything but
# add their own, the teacher must not change the tables.
#
# Needs the cluster of tests/support/postgres-cluster.sh, named by the
# TALLIMO_TEST_POSTGRES_* variables the SchoolDatabase fixture sets.
set -euo pipefail

host=${TALLIMO_TEST_POSTGRES_HOST:?the SchoolDatabase fixture sets the socket folder}
port=${TALLIMO_TEST_POSTGRES_PORT:?the SchoolDatabase fixture sets the port}
superuser=${TALLIMO_TEST_POSTGRES_SUPERUSER:?the SchoolDatabase fixture sets the superuser}
setup_script=$(cd "$(dirname "$0")/../../scripts" && pwd)/school-database.sql
# The server's messages are matched below, in its own words.
export LC_ALL=C

# Names of this run's own, so that runs side by side never meet: the group
# roles belong to the whole cluster and are shared, everything else is ours.
run=roles_$$_$(date +%s)
database=tallimo_$run
declare -A login=(
    [admin]=$superuser
    [pupil]=class_$run
    [teacher]=teacher_$run
    [stranger]=stranger_$run
    [pupils-group]=tallimo_pupils
    [teachers-group]=tallimo_teachers
)

psql_as() {
    local role=$1 in_database=$2
    shift 2
    psql -X -q -At -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U "$role" -d "$in_database" "$@"
}

clean_up() {
    local status=$?
    psql_as "$superuser" postgres -c "DROP DATABASE IF EXISTS $database WITH (FORCE)" \
        -c "DROP ROLE IF EXISTS ${login[pupil]}, ${login[teacher]}, ${login[stranger]}" ||
        echo "Could not drop the test's database $database and its roles" >&2
    exit "$status"
}
trap clean_up EXIT
trap 'exit 1' INT TERM

# The server's messages, set off under the line that says what failed.
indent() {
    sed 's/^/    /'
}

set_up() {
    local output
    output=$(psql_as "$superuser" "$database" -f "$setup_script" 2>&1) || {
        echo "FAILED: school-database.sql on its $1 run:" >&2
        indent <<<"$output" >&2
        exit 1
    }
}

# Run twice, the second time over a log that holds pupils, as an admin
# who runs it again after a while would.
psql_as "$superuser" postgres -c "CREATE DATABASE $database"
set_up first
ada=$(psql_as "$superuser" "$database" -c "INSERT INTO pupils (name) VALUES ('Ada') RETURNING id")
ben=$(psql_as "$superuser" "$database" -c "INSERT INTO pupils (name) VALUES ('Ben') RETURNING id")
set_up second
psql_as "$superuser" "$database" \
    -c "CREATE ROLE ${login[pupil]} LOGIN IN ROLE tallimo_pupils" \
    -c "CREATE ROLE ${login[teacher]} LOGIN IN ROLE tallimo_teachers" \
    -c "CREATE ROLE ${login[stranger]} LOGIN"

# An answer as the class computers send it: for a pupil still on the list,
# once whatever the number of sends.
send_answer() {
    local answered_at=$1 pupil=$2 answer_id=$3
    echo "INSERT INTO answers (answered_at, operation, level, question, chosen, \"right\"," \
        "seconds, attempt, pupil, answer_id)" \
        "SELECT $answered_at, 0, 1, '2 + 3', '5', 1, 2.5, 1, id, '$answer_id'" \
        "FROM pupils WHERE id = $pupil ON CONFLICT DO NOTHING"
}
class_answers="SELECT string_agg(answer_id, ',' ORDER BY answer_id) FROM answers"
denied="refused:permission denied"

# Run in order, each on what the ones before left: who, what the server must
# do (ok, gives:its output, refused:words of its error), what it means, SQL.
cases=(
    admin gives:1 "keeps one log version after running twice" "SELECT count(*) FROM log_version"
    pupils-group "refused:not permitted to log in" "the pupils' group logs in" "SELECT 1"
    teachers-group "refused:not permitted to log in" "the teachers' group logs in" "SELECT 1"
    stranger "refused:permission denied for database" "a login of neither group connects" "SELECT 1"

    pupil "gives:Ada,Ben" "reads the list of pupils" "SELECT string_agg(name, ',' ORDER BY id) FROM pupils"
    pupil gives:4 "reads the log version" "SELECT version FROM log_version"
    pupil ok "sends an answer" "$(send_answer 1000 "$ada" ada-1)"
    pupil ok "sends the same answer again" "$(send_answer 1000 "$ada" ada-1)"
    pupil ok "sends another pupil's answer" "$(send_answer 2000 "$ben" ben-1)"
    admin "gives:ada-1,ben-1" "keeps an answer sent twice once" "$class_answers"
    pupil "$denied" "reads another pupil's answers" "SELECT question, chosen FROM answers WHERE pupil = $ben"
    pupil "$denied" "counts the class's answers" "SELECT count(*) FROM answers"
    pupil "$denied" "reads the answers' ids" "SELECT answer_id FROM answers"
    pupil "$denied" "changes answers" "UPDATE answers SET \"right\" = 1"
    pupil "$denied" "deletes answers" "DELETE FROM answers"
    pupil "$denied" "adds a pupil" "INSERT INTO pupils (name) VALUES ('Mallory')"
    pupil "$denied" "renames pupils" "UPDATE pupils SET name = 'Mallory'"
    pupil "$denied" "removes pupils" "DELETE FROM pupils"
    pupil "$denied" "changes the log version" "UPDATE log_version SET version = 5"
    pupil "$denied" "creates a table" "CREATE TABLE notes (line TEXT)"
    pupil "$denied" "creates a temporary table" "CREATE TEMPORARY TABLE notes (line TEXT)"

    teacher "gives:ada-1,ben-1" "reads the class's answers" "$class_answers"
    teacher ok "sends an answer" "$(send_answer 3000 "$ada" ada-2)"
    teacher ok "adds a pupil" "INSERT INTO pupils (name) VALUES ('Cleo')"
    teacher ok "renames a pupil" "UPDATE pupils SET name = 'Benjamin' WHERE id = $ben"
    teacher ok "removes a pupil with their answers" \
        "DELETE FROM answers WHERE pupil = $ben; DELETE FROM pupils WHERE id = $ben"
    teacher ok "deletes answers" "DELETE FROM answers WHERE answered_at < 2000"
    pupil ok "sends an answer of the removed pupil, which adds none" \
        "$(send_answer 4000 "$ben" ben-2)"
    admin "gives:Ada,Cleo ada-2" "holds what the teacher left, nothing of the removed pupil" \
        "SELECT (SELECT string_agg(name, ',' ORDER BY id) FROM pupils) || ' ' || ($class_answers)"
    teacher "$denied" "changes answers" "UPDATE answers SET \"right\" = 1"
    teacher "$denied" "changes the log version" "UPDATE log_version SET version = 5"
    teacher "$denied" "creates a table" "CREATE TABLE notes (line TEXT)"
    teacher "refused:must be owner" "drops the answers" "DROP TABLE answers"
)

# met EXPECTED STATUS OUTPUT
met() {
    case $1 in
        ok) [ "$2" -eq 0 ] ;;
        gives:*) [ "$2" -eq 0 ] && [ "$3" = "${1#gives:}" ] ;;
        refused:*) [ "$2" -ne 0 ] && [[ $3 == *"${1#refused:}"* ]] ;;
        *) echo "A case expects \"$1\", which is none of ok, gives: and refused:" >&2; exit 2 ;;
    esac
}

failures=0
for ((i = 0; i < ${#cases[@]}; i += 4)); do
    who=${cases[i]} expected=${cases[i + 1]} what=${cases[i + 2]} sql=${cases[i + 3]}
    status=0
    output=$(psql_as "${login[$who]}" "$database" -c "$sql" 2>&1) || status=$?
    met "$expected" "$status" "$output" && continue
    failures=$((failures + 1))
    echo "FAILED: as $who, $what: expected $expected, got (status $status):" >&2
    indent <<<"${output:-nothing}" >&2
done

if [ "$failures" -ne 0 ]; then
    echo "$failures of $((${#cases[@]} / 4)) cases failed" >&2
    exit 1
fi
